/*
 * Measures how two pieces of ABEL work scale with the number of sheets in a project: saving one
 * set of options for all modules, and a build where the modules are already compiled. Both bodies
 * lay out a project of the given size in a scratch home before their timed loop and report sheets
 * as items, so each ratio compares time per sheet. A failed save or build marks the run as an
 * error instead of giving a time.
 */
#include <array>

#include "benchmarks/ratio.h"
#include "platform/ini.h"
#include "platform/path.h"
#include "platform/user_interface.h"
#include "shared/synthesis.h"
#include "synthesis/abel/options.h"
#include "synthesis/tests/scripted_tool.h"
#include "testing/scratch_home.h"

namespace pexin::benchmarks {
namespace {

using testing::kProjectFile;

// Given to both ratios, so a loop runs exactly three times instead of until a minimum time has
// passed.
constexpr int kIterations = 3;

std::string SourceOf(const std::string& module) { return testing::kProjectDirectory + module + ".abl"; }

// A LATTICE project whose modules are all compiled. Gives their names.
std::vector<std::string> LayOutSheets(int sheets) {
  testing::LayOutProject();
  std::vector<std::string> modules;
  platform::UpdateIni(kProjectFile, [&](platform::IniDocument& project) {
    project.Set("project", "Type", "LATTICE");
    project.Set("project", "top_level", "ABEL");
    project.Set("abel6_sheets", "m0.abl", "m0");
    for (int sheet = 0; sheet < sheets; ++sheet) {
      // The reference holds only until the next emplace_back, which may move the strings, so it is
      // used within this pass alone.
      const std::string& module = modules.emplace_back("m" + std::to_string(sheet));
      project.Set("HDL_SHEETS", module + ".abl", "");
      project.Set("abel6_files", SourceOf(module), module);
      project.Set("abel6_modules", module, SourceOf(module));
      for (const char* extension : {".abl", ".jhd", ".bl0", ".bl1"}) {
        testing::WriteFile(platform::WithExtension(SourceOf(module), extension), "contents");
      }
    }
    return true;
  });
  return modules;
}

void SetForAll(benchmark::State& state, int sheets) {
  const testing::ScratchHome home;
  const std::vector<std::string> modules = LayOutSheets(sheets);
  const synthesis::AbelOptionSet set{.flavour = synthesis::AbelFlavour::kSynario, .module = modules.front()};
  // Made once before the loop, so that only Save() is timed.
  const synthesis::OptionValues values(set.Options(), kProjectFile);
  for (auto _ : state) {
    if (!set.Save(values, modules, kProjectFile)) state.SkipWithError("the options were not saved");
  }
  // Three iterations over 500 sheets count as 1,500 items. Work that grows in step with the sheets
  // gives a ratio near 1; work that grows with their square would give 10.
  state.SetItemsProcessed(state.iterations() * sheets);
}

void Rebuild(benchmark::State& state, int sheets) {
  const testing::ScratchHome home;
  platform::ConsoleInterface console;
  const platform::ScopedUserInterface user(console);
  // All sheets are laid out, but only the source of m0 is built.
  const std::string source = SourceOf(LayOutSheets(sheets).front());
  // There is no compiler, so a build that wanted one would fail.
  synthesis::RegisterAbelTools("SYNPLSI20", synthesis::kToolDirectory);
  for (const char* program : {"blifopt.exe", "diofft.exe"}) {
    synthesis::ScriptedTool(program).WritesArgumentAfter("-o", "made");
  }

  std::array<char, H2X_PATH_SIZE> error_file{};
  std::array<char, H2X_PATH_SIZE> first_error{};
  for (auto _ : state) {
    if (H2X_compile(0, source.c_str(), error_file.data(), first_error.data()) != H2X_SUCCESS) {
      state.SkipWithError("the build failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * sheets);
}

const Ratio kSetForAll(
    "ABEL: setting options for all sheets, per sheet of 500 against 50", AtMost(2),
    [](auto& state) { SetForAll(state, 500); }, [](auto& state) { SetForAll(state, 50); }, kIterations);

const Ratio kRebuild(
    "ABEL: a rebuild that compiles nothing, per sheet of 500 against 50", AtMost(2),
    [](auto& state) { Rebuild(state, 500); }, [](auto& state) { Rebuild(state, 50); }, kIterations);

}  // namespace
}  // namespace pexin::benchmarks
