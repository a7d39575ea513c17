/*
 * Provides the project, the device settings and the calls that the synthesis tests share. The
 * constructor lays out a complete project with one VHDL source, and the free functions then change
 * single parts of its files. Compile, CompileProject and CheckSyntax go through the exported
 * functions and return the result code with both text buffers. Sheets are driven by a callback
 * that must be in place before the export opens the dialog.
 */
#include "synthesis/tests/fixture.h"

#include <array>
#include <utility>

#include "platform/format.h"
#include "platform/system.h"
#include "platform/text.h"

namespace pexin::synthesis {
namespace {

using Buffer = std::array<char, H2X_PATH_SIZE>;

// The buffers start full, so that one which the export leaves alone shows.
RunResult WithBuffers(const std::function<int32_t(char*, char*)>& call) {
  // Only the first character is set and the rest are zero, so an untouched buffer reads as the
  // string "?".
  Buffer error_file{'?'};
  Buffer first_error{'?'};
  const int32_t result = call(error_file.data(), first_error.data());
  return {result, error_file.data(), first_error.data()};
}

}  // namespace

std::string Vhdl(std::string_view entity, std::string_view architecture) {
  return platform::Format("entity %s is\nend;\narchitecture %s of %s is\nbegin\nend;\n", entity, architecture,
                          entity);
}

std::string Crlf(std::string_view text) { return platform::ReplaceAll(text, "\n", "\r\n"); }

void SetKeys(std::string_view file, std::string_view section, const std::vector<platform::IniEntry>& keys) {
  EXPECT_TRUE(platform::UpdateIni(file, [&](platform::IniDocument& ini) {
    for (const auto& [key, value] : keys) ini.Set(section, key, value);
    return true;
  }));
}

// The lines follow the order of the section, so a comparison also notices extra, missing or moved
// keys.
std::string KeysOf(std::string_view file, std::string_view section) {
  std::string lines;
  for (const auto& [key, value] : platform::LoadIni(file)->Entries(section))
    lines += key + "=" + value + "\n";
  return lines;
}

// Writes the three keys every time, so no family or part of an earlier device remains.
void SetDevice(std::string_view type, std::string_view family, std::string_view part) {
  platform::WriteIni(testing::kProjectFile, "project", "Type", type);
  platform::WriteIni(testing::kProjectFile, "xilinx", "xfam", family);
  platform::WriteIni(testing::kProjectFile, "device", "part", part);
}

void SetSheets(std::string_view top_level, const std::vector<std::string>& sheets) {
  platform::WriteIni(testing::kProjectFile, "project", "top_level", top_level);
  std::vector<platform::IniEntry> keys;
  for (const std::string& sheet : sheets) keys.push_back({sheet, ""});
  const std::string_view group = top_level == "FSM" ? "FSM_SHEETS" : "HDL_SHEETS";
  // SetKeys only sets the keys it is given; without this the sheets of an earlier call would stay
  // in the list.
  platform::RemoveIniSection(testing::kProjectFile, group);
  SetKeys(testing::kProjectFile, group, keys);
}

// Reads the file at the moment of the call, so ask before another run replaces it. "(none)" tells
// a missing file from an empty one.
std::string RunResult::errors() const { return platform::ReadFileText(error_file).value_or("(none)"); }

SynthesisTest::SynthesisTest() {
  // Comes first, since the lines below change keys in the project that it lays out.
  testing::LayOutProject();
  SetKeys(testing::kProductIni, "Paths", {{"VHDLDAT", kToolDirectory}});
  SetKeys(testing::kProjectFile, "project", {{"directory", "D:\\w"}});
  SetDevice("XILINX6");
  testing::WriteFile(kTopSource, Vhdl("top"));

  platform::MakeDirectories(kToolDirectory);
  // The search path is the tool directory alone, and the variables below are unset, so that tools
  // installed on the machine cannot influence a test.
  platform::SetEnvironmentVariable("PATH", testing::HostPath(kToolDirectory));
  for (const char* variable : {"XACT", "EXEMPLAR", "ASYLDIR"})
    platform::SetEnvironmentVariable(variable, std::nullopt);
  // Lines pile up here until TakeStatus fetches them.
  manager_.on_status = [this](const project_manager::StatusLine& line) { status_.push_back(line); };
}

RunResult SynthesisTest::Compile(const std::string& source) {
  return WithBuffers([&](char* errors, char* first) {
    return H2X_compile(caller_.handle(), source.c_str(), errors, first);
  });
}

RunResult SynthesisTest::CompileProject(const std::string& language_hint) {
  return WithBuffers([&](char* errors, char* first) {
    return H2X_Compile_Multi(caller_.handle(), errors, first, language_hint.c_str());
  });
}

// Runs one compile per case with a tool that leaves behind just the files the case names, then
// hands the case to the caller for further checks. A null netlist or log means that the tool does
// not write that file, which differs from writing an empty one.
void SynthesisTest::ExpectOutcomes(std::string_view program, std::string_view netlist, std::string_view log,
                                   const std::vector<LeftBehind>& cases,
                                   const std::function<void(const LeftBehind&)>& also) {
  for (const LeftBehind& each : cases) {
    // The distance to the first element is the index of the case. It works because each is a
    // reference into the vector.
    SCOPED_TRACE(&each - cases.data());
    // Made anew in each round, so that what one case writes is not carried over to the next.
    ScriptedTool tool(program);
    if (each.netlist) tool.Writes(netlist, each.netlist);
    if (each.log) tool.Writes(log, each.log);
    const RunResult run = Compile();
    EXPECT_EQ(run.result, each.result);
    EXPECT_EQ(run.errors(), each.errors);
    also(each);
  }
}

RunResult SynthesisTest::CheckSyntax(const std::string& source, int32_t language) {
  return WithBuffers([&](char* errors, char* /*first*/) {
    // This export has no buffer for a first error, so that field keeps its "?".
    return H2X_Check_Syntax(caller_.handle(), language, source.c_str(), errors);
  });
}

void SynthesisTest::OnNextSheet(std::function<void(SheetDriver&)> use) {
  user_.on_dialog = [use = std::move(use)](const platform::DialogRequest& request) mutable {
    // The function is taken out before the sheet is driven. A dialog opened from within it, or
    // later, finds nothing to run and is left alone.
    if (request.modal && use) SheetDriver::Drive(request.show, std::exchange(use, nullptr));
  };
}

int32_t SynthesisTest::EditOptions(const std::function<void(SheetDriver&)>& use, const std::string& source) {
  bool shown = false;
  // The callback refers to locals of this call, so it must not outlive it; that is why on_dialog
  // is reset below even if no sheet appeared.
  OnNextSheet([&](SheetDriver& sheet) {
    shown = true;
    use(sheet);
  });
  const int32_t result = H2X_options(caller_.handle(), source.c_str(), 0);
  user_.on_dialog = nullptr;
  // Without this check a sheet that never opens would skip the expectations inside the callback,
  // and the test would pass.
  EXPECT_TRUE(shown) << "no sheet opened";
  return result;
}

std::string SynthesisTest::TakeStatus() {
  std::string lines;
  // Takes the lines and leaves the list empty, so the next call returns only what came in between.
  for (const auto& line : std::exchange(status_, {}))
    lines += platform::Format("%d %s\n", line.code, line.text);
  return lines;
}

}  // namespace pexin::synthesis
