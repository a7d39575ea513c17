// The fixture of the synthesis tests: a running project manager, a caller's window, a directory of tools, and
// an XILINX6 project (XC4000E, 4005EPC84-3) named "demo" in D:\w that has no sheets yet.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "environment/project_manager/project_manager.h"
#include "platform/ini.h"
#include "shared/synthesis.h"
#include "synthesis/tests/scripted_tool.h"
#include "synthesis/tests/sheet_driver.h"
#include "testing/fixture.h"

namespace pexin::synthesis {

// Declares top(rtl).
inline constexpr char kTopSource[] = "D:\\w\\top.vhd";
inline constexpr char kTopOptions[] = "D:\\w\\top.opt";

// An entity with one architecture.
std::string Vhdl(std::string_view entity, std::string_view architecture = "rtl");
// With CR LF for each LF, as scripts and error lists are stored.
std::string Crlf(std::string_view text);

void SetKeys(std::string_view file, std::string_view section, const std::vector<platform::IniEntry>& keys);
// As "key=value" lines.
std::string KeysOf(std::string_view file, std::string_view section);

void SetDevice(std::string_view type, std::string_view family = "XC4000E",
               std::string_view part = "4005EPC84-3");
// Sets the top level and lists the sheets in its group.
void SetSheets(std::string_view top_level, const std::vector<std::string>& sheets);

struct RunResult {
  int32_t result = 0;
  std::string error_file;
  std::string first_error;

  // The error list with LF line ends; "(none)" when there is no such file.
  std::string errors() const;
};

// What a tool leaves behind, nothing where null, and what a compile of kTopSource then gives.
struct LeftBehind {
  const char* netlist;
  const char* log;
  int32_t result;
  std::string errors;
};

class SynthesisTest : public testing::Fixture {
 protected:
  SynthesisTest();

  RunResult Compile(const std::string& source = kTopSource);
  RunResult CompileProject(const std::string& language_hint = "t");
  RunResult CheckSyntax(const std::string& source = kTopSource, int32_t language = H2X_VHDL);
  // Compiles kTopSource once for each case, with `program` writing the case's files to these paths, and calls
  // `also` after each compile.
  void ExpectOutcomes(std::string_view program, std::string_view netlist, std::string_view log,
                      const std::vector<LeftBehind>& cases,
                      const std::function<void(const LeftBehind&)>& also);

  // Calls H2X_options. `use` works the sheet, which is cancelled when it is still open afterwards.
  int32_t EditOptions(const std::function<void(SheetDriver&)>& use, const std::string& source = kTopSource);
  // The same for the next sheet, whoever opens it.
  void OnNextSheet(std::function<void(SheetDriver&)> use);

  // The status lines since the last call, each as "code text" and a line feed.
  std::string TakeStatus();

  project_manager::ProjectManager manager_;
  std::vector<project_manager::StatusLine> status_;
  testing::RecordingWindow caller_{{.class_name = "Caller", .title = "Host"}};
};

}  // namespace pexin::synthesis
