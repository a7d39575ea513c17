/*
 * Runs XVHDL or Metamor for a synthesis or a syntax check. A synthesis clears old results, chooses
 * the top entity, finds the program, runs it in the design's directory, and then judges the log
 * before the netlist. Improvex may follow in XACT projects, whose final netlist is also copied to
 * .xas. A check shares the parameter file and the log conversion but expects no netlist.
 */
#include <optional>

#include "platform/file.h"
#include "platform/format.h"
#include "synthesis/core/device.h"
#include "synthesis/core/environment.h"
#include "synthesis/core/texts.h"
#include "synthesis/logs/converters.h"
#include "synthesis/options/shared_options.h"
#include "synthesis/xvhdl/adapter.h"
#include "synthesis/xvhdl/improvex.h"
#include "synthesis/xvhdl/parameters.h"

namespace pexin::synthesis {
namespace {

bool IsXvhdl(const Job& job) { return job.compiler.id == CompilerId::kXvhdl; }

std::string ProgramPath(const Job& job) {
  return FindVhdlToolExe(IsXvhdl(job) ? xvhdl::kXvhdlProgram : xvhdl::kMetamorProgram);
}

std::optional<Command> FindSynthesisProgram(const ToolRun& run) {
  // Compatibility comes first, so an unsuitable tool is reported as such even when its program is
  // missing too.
  if (!(IsXvhdl(run.job()) ? IsXvhdlAllowed() : IsMetamorAllowed())) {
    ShowToolWarning(StatusCode::kError, text::kToolNotCompatible, run.job().compiler.key);
    return std::nullopt;
  }
  const std::string program = ProgramPath(run.job());
  std::optional<Command> command = run.FindProgram(program);
  // The message becomes the log, so that the report tells why nothing ran.
  if (!command) WriteTextFile(run.LogFile(), platform::Format(text::kProgramNotFound, program));
  return command;
}

ToolResult ConvertToolLog(const ToolRun& run) {
  return ConvertMetamorLog(run.LogFile(), run.job().error_file, run.design().files.first_source());
}

ToolResult Synthesize(ToolRun& run) {
  const Design& design = run.design();
  const std::string netlist_path = design.Path(xvhdl::ChipNetlistExtension());
  const std::string netlist_copy = design.Path(".xas");
  const bool xact = !IsNonXactProject();

  if (!run.Begin()) return ToolResult::kFailure;
  // Old output goes before the first step that can fail; a failed run then leaves no netlist that
  // looks current.
  platform::RemoveFile(netlist_path);
  platform::RemoveFile(run.LogFile());
  run.ListSources();
  const std::optional<TopEntity> top = run.ChooseTop(xvhdl::kSection);
  if (!top) return run.Fail();

  // Looked up before EnterDirectory, while the design's directory is not yet the current one.
  const std::optional<Command> command = FindSynthesisProgram(run);
  if (!command) return ToolResult::kFailure;
  std::optional<Command> improvex;
  if (xact && ImprovexOption(xvhdl::kSection).Read(design.option_file).number != 0) {
    improvex = xvhdl::ImprovexCommand(design);
  }
  const std::string parameters = xvhdl::BuildMetamorParams(design, *top, xvhdl::Output::kChipNetlist);

  if (!run.EnterDirectory()) return run.Fail();
  // Taken directly before the run, as the point that a renewed netlist is measured against.
  const NetlistWatch netlist(netlist_path);
  platform::RemoveFile(netlist_copy);
  if (const ToolResult result = xvhdl::WriteParamFileAndRun(run, *command, parameters); Failed(result)) {
    return run.Fail(result);
  }

  // Must precede Improvex, which appends its own report to this log.
  const ToolResult verdict = ConvertToolLog(run);
  if (Failed(verdict)) return run.Fail();
  // A log without errors is not enough: the netlist must be new as well.
  if (!netlist.IsRenewed()) {
    run.Fail();
    if (FileHasData(run.LogFile())) PostStatusToPcm(StatusCode::kError, text::kSeeReport);
    return ToolResult::kFailure;
  }
  if (improvex) {
    // RunImprovex has already ended the run, so its result is returned without another Fail.
    if (const ToolResult result = xvhdl::RunImprovex(run, *improvex); Failed(result)) return result;
  }
  // Comes after Improvex, so .xas holds the netlist that finally stands.
  if (xact && !platform::CopyFile(netlist_path, netlist_copy)) {
    PostStatusToPcm(StatusCode::kError, platform::Format(text::kCannotCopy, netlist_path, netlist_copy));
    return run.Fail();
  }
  return run.Succeed(verdict);
}

}  // namespace

ToolResult RunVhdlCompiler(Job& job) {
  ToolRun run(job);
  const ToolResult result = Synthesize(run);
  // Also covers a success with warnings, whose first message the caller wants to find.
  if (result != ToolResult::kSuccess) run.NoteFirstError();
  return result;
}

ToolResult MetamorCheckSyntax(Job& job) {
  ToolRun run(job, ToolRun::Purpose::kCheck);
  if (!run.Begin()) return ToolResult::kFailure;
  platform::RemoveFile(run.LogFile());
  run.ListSources();
  const std::optional<TopEntity> top = run.ChooseTop(xvhdl::kSection);
  if (!top) return run.Fail();
  const std::optional<Command> command = run.FindProgram(ProgramPath(job));
  if (!command) return ToolResult::kFailure;
  const std::string parameters = xvhdl::BuildCheckParams(job.design, *top);

  if (!run.EnterDirectory()) return run.Fail();
  if (const ToolResult result = xvhdl::WriteParamFileAndRun(run, *command, parameters); Failed(result)) {
    return run.Fail(result);
  }
  const ToolResult verdict = ConvertToolLog(run);
  return Failed(verdict) ? run.Fail() : run.Succeed(verdict);
}

}  // namespace pexin::synthesis
