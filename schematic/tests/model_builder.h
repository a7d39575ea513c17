// Netlist models made in memory, for placing and routing without a library or an editor.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "schematic/model/generation.h"

namespace pexin::schematic {

inline constexpr SheetLayout kWiredA = {.Wx = 102, .Wy = 85, .Wireless = false};
inline constexpr SheetLayout kWirelessA = {.Wx = 102, .Wy = 85, .Wireless = true};

// For test output.
void PrintTo(const Cell& cell, std::ostream* out);

// Keeps what the user would see.
class RecordingFrontend : public Frontend {
 public:
  void Log(LogKind kind, const std::string& text) override;
  void ShowError(const std::string& text) override { boxes.push_back(text); }
  int OpenProgress(const std::string& /*title*/, const std::string& /*text*/) override {
    return open_windows++;
  }
  bool ShowProgress(int /*window*/, const std::string& /*text*/, int /*percent*/) override { return true; }
  void CloseProgress(int /*window*/) override { --open_windows; }

  std::vector<std::string> log;  // "kind: text"
  std::vector<std::string> boxes;
  int open_windows = 0;
};

// A one-section type whose pins are numbered from 1.
TypeRecord MakeType(std::string name, int width, int height, std::vector<PinPlace> pins);
// 5 by 5 cells, with pin 1 on the left and pin 2 on the right.
TypeRecord Buffer();

struct Design {
  std::vector<TypeRecord> types;
  std::vector<int> components;  // The index of each one's type. They are named U1, U2, ...
  // The nodes of each net, separated by blanks. "3.1" is pin 1 of the third section; ">IN", "<OUT" and "=BUS"
  // are ports; any other word is an internal signal.
  std::vector<std::string> nets;
};

// Gates, flip-flops on a common clock and, with `blocks`, larger symbols with pins on all sides. Most inputs
// come from an output shortly before them; every net is named.
Design RandomDesign(unsigned seed, int components, bool blocks);

// A run whose model holds a design.
struct ModelRun {
  ModelRun(const Design& design, const SheetLayout& layout);

  // Places and connects all sheets. `on_sheet` sees each one when the writer would.
  void Generate(const std::function<void(const SheetRecord&)>& on_sheet = {});

  RecordingFrontend frontend;
  Generation run;
  NetlistModel& model = run.model;
};

}  // namespace pexin::schematic
