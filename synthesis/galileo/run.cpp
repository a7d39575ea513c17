/*
 * Runs gc.exe on a design, to synthesise it or to check its syntax. Both ways go through Prepare,
 * which finds the program, writes the command file and clears old results, and then start the tool
 * in the source's directory. They differ in the verdict: a synthesis goes by its netlist first and
 * by the log only without one, a check by the log alone.
 */
#include <optional>

#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/text.h"
#include "synthesis/checks/checks.h"
#include "synthesis/core/device.h"
#include "synthesis/core/environment.h"
#include "synthesis/core/texts.h"
#include "synthesis/galileo/adapter.h"
#include "synthesis/galileo/command_file.h"
#include "synthesis/galileo/options.h"
#include "synthesis/logs/converters.h"

namespace pexin::synthesis {
namespace {

using Purpose = ToolRun::Purpose;

constexpr std::string_view kUnsupportedFamily = "XC9500";

struct Invocation {
  Command command;
  std::string netlist;
};

// The Xilinx family is tested whatever the project type, so a leftover XC9500 also stops an Actel
// project.
std::optional<Command> FindGalileo(const ToolRun& run) {
  if (!platform::EqualsNoCase(GetXilinxFamily(), kUnsupportedFamily)) return run.FindProgram("gc.exe");
  ShowToolWarning(StatusCode::kError, platform::Format(text::kFamilyNotSupported, kUnsupportedFamily),
                  run.job().compiler.key);
  return std::nullopt;
}

std::optional<Invocation> WriteGalileoCommandFile(const ToolRun& run, Command command, Purpose purpose) {
  const Job& job = run.job();
  const std::string first_source = job.design.files.first_source();
  // The path is only required to exist here; its value is not used.
  if (!GetEnvironmentPath("EXEMPLAR", first_source, job.error_file)) return std::nullopt;

  const bool vhdl = job.language == Language::kVhdl;
  const std::optional<TopEntity> top =
      vhdl ? run.ChooseTop(galileo::kSection) : TopEntity{.source = first_source};
  const std::string command_file = job.design.Path(".PAR");
  // The test of `top` must come first, since the call dereferences it.
  if (!top || !WriteTextFile(command_file, galileo::BuildCommandFile(job, *top, purpose)))
    return std::nullopt;

  const std::string netlist = job.design.FileName(vhdl && !IsNonXactProject() ? ".xnf" : ".edn");
  // The source and the netlist go in as bare names because the tool runs in their directory. The
  // command file keeps its full path, as in `top.vhd top.xnf -com=D:\w\top.PAR`.
  command.Add(platform::NamePart(top->source)).Add(netlist).Add("-com=" + command_file);
  return Invocation{std::move(command), std::string(platform::DirectoryPart(top->source)) + netlist};
}

// Everything up to the start of the tool. Nothing, after the status lines, when it cannot start.
std::optional<Invocation> Prepare(ToolRun& run, Purpose purpose) {
  const std::optional<Command> command = FindGalileo(run);
  // The program is looked up before Begin, so a refused run reports its reason without a start
  // line.
  if (!command || !run.Begin()) return std::nullopt;

  // These steps speak of a synthesis also in a check.
  ToolRun preparation(run.job());
  // The old log must go, or a tool that writes none would be judged by the messages of an earlier
  // run.
  platform::RemoveFile(run.LogFile());
  preparation.ListSources();
  std::optional<Invocation> invocation = WriteGalileoCommandFile(preparation, *command, purpose);
  if (!invocation || !run.EnterDirectory()) {
    preparation.Fail();
    return std::nullopt;
  }
  // Deleted only when nothing else can stop the start, so a failed preparation leaves the old
  // netlist in place.
  platform::RemoveFile(invocation->netlist);
  return invocation;
}

bool GalileoLogToErrors(const ToolRun& run) {
  if (!ConvertGalileoLog(run.LogFile(), run.job().error_file, run.design().files.directory)) return false;
  // Must follow the conversion, which writes the list that this reads.
  run.NoteFirstError();
  return true;
}

}  // namespace

ToolResult ExemplarSynthesize(Job& job) {
  ToolRun run(job);
  const std::optional<Invocation> invocation = Prepare(run, Purpose::kSynthesis);
  if (!invocation) return ToolResult::kFailure;

  // The watch has to exist before the tool runs, to tell a new netlist from none.
  const NetlistWatch netlist(invocation->netlist);
  const std::string netlist_copy = platform::WithExtension(netlist.path(), ".xas");
  // The copy goes first, so that a failed run leaves no .xas behind.
  platform::RemoveFile(netlist_copy);
  if (const ToolResult ended = run.Execute(invocation->command, Route::kDos); Failed(ended))
    return run.Fail(ended);

  // The log does not tell warnings from errors, so a new netlist wins over it.
  if (!netlist.IsRenewed()) return GalileoLogToErrors(run) ? run.Fail() : run.FailWithErrorLine();
  // The result is settled before the copy, whose outcome does not change it.
  const ToolResult result = run.Succeed();
  platform::CopyFile(netlist.path(), netlist_copy);
  return result;
}

ToolResult ExemplarCheckSyntax(Job& job) {
  ToolRun run(job, Purpose::kCheck);
  const std::optional<Invocation> invocation = Prepare(run, Purpose::kCheck);
  if (!invocation) return ToolResult::kFailure;
  if (const ToolResult result = run.Execute(invocation->command, Route::kDos); Failed(result))
    return run.Fail(result);
  // One message in the log fails the check, be it a warning or an error. A log without messages,
  // or no log, passes.
  return GalileoLogToErrors(run) ? run.Fail() : run.Succeed();
}

ToolResult ExemplarCheckInternally(Job& job) {
  return job.language == Language::kVhdl ? VhdlCheckSyntax(job) : ExemplarCheckSyntax(job);
}

}  // namespace pexin::synthesis
