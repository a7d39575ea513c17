/*
 * Optimises the design's .xnf netlist with improvex.exe and decides which netlist stands
 * afterwards. A copy in .xn- is made before the run, because the program overwrites its input.
 * Success needs both a run that did not fail and a PROG record that names IMPROVEX; otherwise the
 * copy comes back and the user is asked whether to keep it.
 */
#include "synthesis/xvhdl/improvex.h"

#include "platform/file.h"
#include "platform/format.h"
#include "platform/text.h"
#include "synthesis/core/device.h"
#include "synthesis/core/environment.h"
#include "synthesis/core/status.h"
#include "synthesis/core/texts.h"
#include "synthesis/logs/log_reader.h"
#include "synthesis/options/shared_options.h"
#include "synthesis/xvhdl/parameters.h"

namespace pexin::synthesis::xvhdl {
namespace {

// The series that the optimiser has a family code of its own for, fewer than the compiler's; every
// other one is "4k".
constexpr std::string_view kSeriesWithCode = "235";

std::string ImprovexGoalText(const Design& design) {
  const Option goal = OptimizeOption(kSection);
  return goal.words[goal.Read(design.option_file).number];
}

// Each program that writes an XNF netlist names itself in a PROG record.
bool IsImprovexNetlist(std::string_view netlist) {
  constexpr std::string_view kRecord = "PROG";
  auto reader = LogReader::Open(netlist);
  if (!reader) return false;
  while (const auto line = reader->NextLine()) {
    // In "PROG, IMPROVEX, 1.0" the rest behind PROG starts with a comma and a blank, which are
    // trimmed before the name is compared.
    if (platform::StartsWithNoCase(*line, kRecord) &&
        platform::StartsWithNoCase(platform::TrimLeft(line->substr(kRecord.size()), " \t,"), "IMPROVEX")) {
      return true;
    }
  }
  return false;
}

void ExplainFailure(ToolResult result, const NetlistWatch& netlist) {
  if (Failed(result)) return PostStatusToPcm(StatusCode::kError, text::kImprovexFailed);
  if (!netlist.IsNewer()) PostStatusToPcm(StatusCode::kError, text::kNetlistNotRenewed);
  if (!FileHasData(netlist.path())) PostStatusToPcm(StatusCode::kError, text::kNetlistEmpty);
}

bool AskAcceptUnoptimized(WindowHandle owner) {
  return AskYesNo(owner, text::kAcceptUnoptimized, "Improvex");
}

}  // namespace

Command ImprovexCommand(const Design& design) {
  const char series = XilinxSeries();
  const bool known = kSeriesWithCode.find(series) != std::string_view::npos;
  return Command(FindVhdlToolExe("improvex.exe"))
      .AddWords("-x -p")
      .Add(platform::Format("%ck", known ? series : '4'))
      .Add("-g")
      .Add(ImprovexGoalText(design))
      .Add(design.FileName(".xnf"));
}

ToolResult RunImprovex(ToolRun& run, const Command& command) {
  const NetlistWatch netlist(run.design().Path(".xnf"));
  const std::string unoptimized = run.design().Path(".xn-");
  const std::string report = run.design().Path(".rep");
  // A report left by an earlier run would otherwise be appended to this run's log.
  platform::RemoveFile(report);
  const bool saved = static_cast<bool>(platform::CopyFile(netlist.path(), unoptimized));

  const ToolResult result = run.Execute(command, Route::kDos);
  if (!Failed(result) && IsImprovexNetlist(netlist.path())) {
    platform::RemoveFile(unoptimized);
    AppendFileWithBanner(run.LogFile(), report, "IMPROVEX LogFile");
    return ToolResult::kSuccess;
  }

  // Has to come before the copy is restored, since it judges the file that the program left.
  ExplainFailure(result, netlist);
  const bool restored = saved && platform::CopyFile(unoptimized, netlist.path());
  platform::RemoveFile(unoptimized);
  // Without a restored copy there is nothing to accept, so the question is skipped.
  if (restored && AskAcceptUnoptimized(run.job().owner)) return ToolResult::kSuccess;
  platform::RemoveFile(netlist.path());
  // A failed run passes its own result on, such as a user break; a run that ended normally without
  // an optimised netlist gets an error line instead.
  return Failed(result) ? run.Fail(result) : run.FailWithErrorLine();
}

}  // namespace pexin::synthesis::xvhdl
