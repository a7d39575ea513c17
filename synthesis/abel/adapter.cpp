/*
 * Chooses the ABEL tool set for a project, compiles with it and opens the matching option sheet.
 * Both entry points first check the installation and then the project type. A recipe build clears
 * old results, runs the recipe and then judges the outcome by the listings and the netlist, not by
 * the programs' result alone.
 */
#include "synthesis/abel/adapter.h"

#include <algorithm>

#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "support/profile.h"
#include "synthesis/abel/config_build.h"
#include "synthesis/abel/installation.h"
#include "synthesis/abel/recipe.h"
#include "synthesis/abel/sheets.h"
#include "synthesis/abel/xact_run.h"
#include "synthesis/core/device.h"
#include "synthesis/core/environment.h"
#include "synthesis/core/library_state.h"
#include "synthesis/core/status.h"
#include "synthesis/core/texts.h"
#include "synthesis/core/tool_run.h"
#include "synthesis/logs/converters.h"

namespace pexin::synthesis {
namespace {

// A Lattice project uses these tools whether or not the CPLD set is installed.
bool UsesAbel6Tools() { return IsLatticeProject() || IsCpldAbelInstalled(); }

// The M1 recipes list the families for every Xilinx project, whichever recipe then builds it.
bool CheckFamilySupported(std::string_view caption) {
  const std::string directory = support::ReadSuiteIni("Paths", "Exe", LibraryDirectory());
  // The PLD recipe needs both conditions; with just one of them the general M1 recipe is asked.
  const bool pld = IsXabelPlusasm() && IsCpldAbelInstalled();
  const Recipe recipe(platform::JoinPath(directory, pld ? kM1PldRecipe : kM1Recipe));
  const std::string family = GetXilinxFamily();
  if (!recipe.FamilyName(family).empty()) return true;
  ShowToolWarning(StatusCode::kError, platform::Format(text::kDeviceFamilyNotSupported, family), caption);
  return false;
}

std::string ListingOf(std::string_view source) { return platform::WithExtension(source, ".err"); }

// Has to run before the build: a listing left by an earlier run would otherwise be converted as if
// its errors were new.
void RemoveAbelErrorFiles(const Job& job) {
  platform::RemoveFile(job.error_file);
  platform::RemoveFile(platform::WithExtension(job.error_file, ".er6"));
  for (const std::string& source : job.design.files.sources) platform::RemoveFile(ListingOf(source));
}

// Stops after the first listing that holds an error.
bool ConvertAbelErrorFiles(const Job& job) {
  const std::vector<std::string>& sources = job.design.files.sources;
  return std::any_of(sources.begin(), sources.end(), [&](const std::string& source) {
    return ConvertAbelLog(ListingOf(source), source, job.error_file);
  });
}

BuildRequest RequestOf(const Job& job) {
  // A project's language hint need not name a file.
  const bool has_source = !job.design.project || IsProjectHdlFile(job.source);
  // An empty source also makes WaitForModuleHierarchy return at once, as there is then no file
  // whose hierarchy could be awaited.
  return {.owner = job.owner,
          .recipe_file = FindConfigFile(),
          .design = job.design.name,
          .option_file = job.design.option_file,
          .tag = State().StatusSender == PCM_SENDER_FSM ? "FSM" : "HDE",
          .source = has_source ? job.source : ""};
}

ToolResult CompileByRecipe(Job& job) {
  const bool lattice = IsLatticeProject();
  if (!lattice && !CheckFamilySupported(job.compiler.key)) return ToolResult::kFailure;

  ToolRun run(job);
  if (!run.EnterDirectory()) return ToolResult::kFailure;
  const std::string netlist = job.design.Path(lattice ? ".laf" : ".edn");
  RemoveAbelErrorFiles(job);
  // With the old netlist gone, finding one at the end proves that this build wrote it. A step that
  // makes this file also cannot pass for up to date, so it runs again.
  platform::RemoveFile(netlist);

  const auto [result, last_log] = RunConfigBuild(RequestOf(job));
  // A break by the user is passed on as it is, before the listings are looked at.
  if (result == ToolResult::kUserBreak) return result;
  if (Failed(result) && !platform::FileExists(last_log)) {
    PostStatusToPcm(StatusCode::kInformation, text::kProcessingErrors);
  }
  // An error in a listing outranks the build's own result, so even a build that reported success
  // fails here.
  if (ConvertAbelErrorFiles(job)) {
    run.NoteFirstError();
    return ToolResult::kFailure;
  }
  return platform::FileExists(netlist) ? result : ToolResult::kFailure;
}

}  // namespace

ToolResult CompileAbel(Job& job) {
  if (!CheckXabelInstalled()) return ToolResult::kFailure;
  return IsXilinx7Project() || UsesAbel6Tools() ? CompileByRecipe(job) : CompileXabelXact(job);
}

bool EditAbelOptions(const OptionsJob& job) {
  if (!CheckXabelInstalled()) return false;
  // Tested before UsesAbel6Tools because these projects have a sheet of their own, although
  // CompileAbel sends both kinds to the same recipe build.
  if (IsXilinx7Project()) return EditAbelM1Options(job);
  return UsesAbel6Tools() ? EditAbel6Options(job) : EditXabelOptions(job);
}

}  // namespace pexin::synthesis
