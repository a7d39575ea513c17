// A project with a work library, and a user who generates sheets in it.
#pragma once

#include <string>
#include <vector>

#include "library/tests/library_fixture.h"
#include "schematic/tests/sheet_checker.h"
#include "shared/schematic.h"
#include "shared/symbol_image.h"

namespace pexin::schematic {

inline constexpr char kNetlistPath[] = "C:\\nets\\counter.klr";
inline constexpr char kSuccess[] = "Netdrw - generation completed succesfully";
inline constexpr char kErrors[] = "Netdrw - generation completed with errors";

struct TestPin {
  ModelPin model;
  SymbolImagePin::Side side = SymbolImagePin::Side::Left;
  int position = 40;
};

// Components U1, U2, ... of the given types. A net is its nodes separated by blanks: "2.A" is a pin of U2 by
// name, "2#7" one by number; ">IN", "<OUT" and "=BUS" are ports; any other word is an internal signal.
netlist::BinaryNetlist MakeNetlist(const std::vector<std::string>& component_types,
                                   const std::vector<std::string>& nets);

class GenerationFixture : public testing::LibraryFixture {
 protected:
  // Wired on a lying A sheet, with BUF (80 by 80, pins A and Y) in the work library.
  GenerationFixture();
  ~GenerationFixture() override;

  // The section count is that of the pins unless it is given.
  void StoreType(const std::string& name, int width, int height, const std::vector<TestPin>& pins,
                 int sections = 0);
  void StoreBuffer(const std::string& name, int size);
  static void SetOptions(bool wireless, int item = kFirstInchSize, bool landscape = true);

  // These forget the log, the boxes and the sheets of the generation before.
  void Generate(const netlist::BinaryNetlist& netlist);
  void GenerateFrom(const std::string& path, NetlistKind kind = NetlistKind::Binary);

  std::vector<std::string> LogOfKind(int kind) const;
  // "CAPTION: text" of the only message box.
  std::string Box() const;

  Models models_;
  testing::RecordingWindow owner_;
  SchematicDocument document_{};

  Outcome outcome_;
  std::vector<std::string> saved_paths_;
};

}  // namespace pexin::schematic
