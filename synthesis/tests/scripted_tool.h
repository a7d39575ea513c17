// The outside tools are not to be had, so tests install one real program under each tool's name and tell it
// what to do:
//
//   ScriptedTool("xvhdl.exe").Writes("top.xnf", "netlist").Prints("done\n");
//   ...
//   EXPECT_THAT(ToolRuns().at(0).arguments, ElementsAre("@D:\\w\\top.PAR"));
//
// Relative paths are those of the directory that the tool runs in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pexin::synthesis {

// SynthesisTest makes this the VHDL data directory, and puts it on the search path.
inline constexpr char kToolDirectory[] = "C:\\TOOLS\\";

class ScriptedTool {
 public:
  // Installs the tool with an empty script. A bare name goes into kToolDirectory.
  explicit ScriptedTool(std::string_view program);

  // The file gets a time later than that of every file written before, as after a real tool's long run.
  ScriptedTool& Writes(std::string_view path, std::string_view contents);
  // The same for the file that the argument behind `option` names.
  ScriptedTool& WritesArgumentAfter(std::string_view option, std::string_view contents);
  // Keeps a file that exists only during the run.
  ScriptedTool& Copies(std::string_view from, std::string_view to);
  ScriptedTool& Prints(std::string_view text);
  ScriptedTool& PrintsVariable(std::string_view name);
  // Presses Cancel in the "Program Running" dialog, and goes on only when the runner resumes the tool.
  ScriptedTool& PressesCancel();
  // Posts a registered message to that dialog.
  ScriptedTool& Announces(std::string_view message_name);
  ScriptedTool& WaitsForFile(std::string_view path);
  ScriptedTool& Crashes();
  ScriptedTool& Exits(int code);

 private:
  ScriptedTool& Step(std::string_view action, std::string_view first = {}, std::string_view second = {});

  std::string script_path_;
  std::string script_;
};

// Enters the "Bin" directory of one of the ABEL products into the registry.
void RegisterAbelTools(const std::string& product, std::string_view directory);

struct RecordedRun {
  std::string program;  // Its full path.
  int process_id = 0;
  std::string directory;
  std::vector<std::string> arguments;
};

// The runs of all scripted tools so far, in order.
std::vector<RecordedRun> ToolRuns();

// How the two sides talk: fields that end in a NUL, three for each step of a script.
namespace script_format {

inline constexpr char kScriptSuffix[] = ".script";
inline constexpr char kRunsFile[] = "C:\\tool_runs";

}  // namespace script_format
}  // namespace pexin::synthesis
