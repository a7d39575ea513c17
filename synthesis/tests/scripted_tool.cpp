/*
 * Installs tools for tests and reads back what they did. A tool is a link to one shared test
 * program with a script file beside it, and the two sides meet only through files. Every builder
 * call appends a step and rewrites that script, so the steps have to be given before the run
 * starts. ToolRuns parses the record that the program appends to.
 */
#include "synthesis/tests/scripted_tool.h"

#include <unistd.h>

#include <stdexcept>

#include "platform/ini.h"
#include "platform/path.h"
#include "platform/text.h"
#include "testing/scratch_home.h"

namespace pexin::synthesis {

ScriptedTool::ScriptedTool(std::string_view program) {
  const std::string path =
      platform::JoinPath(platform::DirectoryPart(program).empty() ? kToolDirectory : "", program);
  script_path_ = path + script_format::kScriptSuffix;
  // The script is emptied at once, so a tool without steps can run, and a second ScriptedTool of
  // the same name starts afresh instead of adding to the old steps.
  testing::WriteFile(script_path_, "");
  // A link from an earlier ScriptedTool is kept, as symlink fails when the name is taken.
  if (platform::FileExists(path)) return;
  if (symlink(testing::HostPath(testing::TestProgram("scripted_tool")).c_str(),
              testing::HostPath(path).c_str()) != 0) {
    throw std::runtime_error("cannot install " + path);
  }
}

ScriptedTool& ScriptedTool::Step(std::string_view action, std::string_view first, std::string_view second) {
  // Unused fields are written too: Step("cancel") appends "cancel" and three NULs. The reader
  // counts in threes, so leaving out an empty field would shift all later steps.
  for (const std::string_view field : {action, first, second}) script_.append(field).push_back('\0');
  testing::WriteFile(script_path_, script_);
  return *this;
}

ScriptedTool& ScriptedTool::Writes(std::string_view path, std::string_view contents) {
  return Step("write", path, contents);
}
ScriptedTool& ScriptedTool::WritesArgumentAfter(std::string_view option, std::string_view contents) {
  return Step("write argument", option, contents);
}
ScriptedTool& ScriptedTool::Copies(std::string_view from, std::string_view to) {
  return Step("copy", from, to);
}
ScriptedTool& ScriptedTool::Prints(std::string_view text) { return Step("print", text); }
ScriptedTool& ScriptedTool::PrintsVariable(std::string_view name) { return Step("print variable", name); }
ScriptedTool& ScriptedTool::PressesCancel() { return Step("cancel"); }
ScriptedTool& ScriptedTool::Announces(std::string_view message_name) {
  return Step("announce", message_name);
}
ScriptedTool& ScriptedTool::WaitsForFile(std::string_view path) { return Step("wait", path); }
ScriptedTool& ScriptedTool::Crashes() { return Step("crash"); }
ScriptedTool& ScriptedTool::Exits(int code) { return Step("exit", std::to_string(code)); }

void RegisterAbelTools(const std::string& product, std::string_view directory) {
  platform::WriteIni(platform::kRegistryFile,
                     "HKEY_CLASSES_ROOT\\DIOEDA\\Products\\" + product + "\\paths\\Bin", "", directory);
}

std::vector<RecordedRun> ToolRuns() {
  // A missing file means that no tool has run, and gives an empty list.
  const std::string record =
      platform::ReadFileText(script_format::kRunsFile, platform::Mode::kBinary).value_or("");
  std::vector<RecordedRun> runs;
  for (const std::string_view line : platform::Lines(record)) {
    const std::vector<std::string_view> fields = platform::Split(line, '\0');
    // The first three fields are fixed and the rest are arguments, of which there may be none. A
    // line with fewer than three fields makes at() throw.
    runs.push_back({std::string(fields.at(0)),
                    platform::LeadingInteger(fields.at(1)),
                    std::string(fields.at(2)),
                    {fields.begin() + 3, fields.end()}});
  }
  return runs;
}

}  // namespace pexin::synthesis
