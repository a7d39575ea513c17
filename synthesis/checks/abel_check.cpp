/*
 * Checks the syntax of the job's ABEL source with an outside program and turns that program's
 * listing into the job's error file. The project type picks one of two runners, and both hand
 * their result and listing to one shared verdict. Listings have relative names, so a runner enters
 * the directory before it deletes the old listing or starts the tool.
 */
#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "support/paths.h"
#include "synthesis/abel/installation.h"
#include "synthesis/checks/checks.h"
#include "synthesis/core/device.h"
#include "synthesis/core/texts.h"
#include "synthesis/core/tool_run.h"
#include "synthesis/logs/converters.h"

namespace pexin::synthesis {
namespace {

// A failed run ends here and its listing is not converted. Otherwise the converter's answer
// decides, so a tool that ran to its end still fails the check when its listing holds errors.
ToolResult Judge(ToolRun& run, ToolResult result, std::string_view listing) {
  if (Failed(result)) return run.Fail(result);
  const bool errors = ConvertAbelLog(listing, run.design().files.first_source(), run.job().error_file);
  return errors ? run.Fail() : run.Succeed();
}

ToolResult CheckWithRegisteredTools(ToolRun& run) {
  const Design& design = run.design();
  // The name is put together without a directory, so D:\w\c.abl is passed as c.abl.
  const std::string source = design.FileName("." + support::ExtensionOf(design.files.first_source()));
  const std::string listing = design.FileName(".er6");
  Command command(platform::JoinPath(FindAbelBinDir().value_or(""), "AHDL2BLF.EXE"));
  command.Add(source).AddWords("-syn -list expand -ret -err").Add(listing);

  if (!run.EnterDirectory()) return run.Fail();
  platform::RemoveFile(listing);  // A program that finds nothing may write none.
  return Judge(run, RunTool(command, {run.job().owner, source, listing}), listing);
}

ToolResult CheckWithXactTools(ToolRun& run) {
  constexpr std::string_view kListing = "err.err";
  Command command("ahdl2x.exe");
  // Tested before anything is removed, so a missing program leaves the last listing and log in
  // place.
  if (!command.found()) {
    ShowToolWarning(StatusCode::kError, platform::Format(text::kProgramNotFound, command.program()), "XABEL");
    return ToolResult::kFailure;
  }
  command.Add("-i").Add(run.design().FileName(".abl")).AddWords("-syntax -errlog").Add(kListing);

  if (!run.EnterDirectory()) return run.Fail();
  platform::RemoveFile(kListing);
  platform::RemoveFile(run.LogFile());
  if (!run.Begin()) return ToolResult::kFailure;
  run.ListSources();
  return Judge(run, run.Execute(command, Route::kDos), kListing);
}

}  // namespace

ToolResult AbelCheckSyntax(Job& job) {
  if (!CheckXabelInstalled()) return ToolResult::kFailure;
  ToolRun run(job, ToolRun::Purpose::kCheck);
  return IsLatticeProject() || IsXilinx7Project() ? CheckWithRegisteredTools(run) : CheckWithXactTools(run);
}

}  // namespace pexin::synthesis
