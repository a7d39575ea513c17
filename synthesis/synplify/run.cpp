/*
 * Runs Synplify on one design: it writes a project script from the device, the options and the
 * source list, starts the tool as a tracked run, and hands its report to the converter. The steps
 * are joined by files: the script goes in as the only argument, and the report, removed
 * beforehand, is what ConvertSynplifyReport() works from. A failed run skips the conversion and
 * its result is passed on.
 */
#include <vector>

#include "platform/file.h"
#include "platform/format.h"
#include "support/profile.h"
#include "synthesis/core/tool_run.h"
#include "synthesis/logs/converters.h"
#include "synthesis/options/shared_options.h"
#include "synthesis/synplify/adapter.h"
#include "synthesis/synplify/settings.h"
#include "synthesis/vhdl/libraries.h"

namespace pexin::synthesis {
namespace {

using platform::Format;
using synplify::DeviceKind;
using synplify::SynplifySettings;

struct Statement {
  std::string_view keyword;
  Option option;
};

// Picks the option statements for the device kind, in the order in which they go into the script.
// A keyword is not tied to one option: forcegsr is fed by force_gsr, but for kXc3000 by
// force_reset_pin.
std::vector<Statement> DeviceStatements(DeviceKind kind, const SynplifySettings& settings) {
  const Statement fanout = {"maxfan", settings.fanout_limit};
  const Statement gsr = {"forcegsr", settings.force_gsr};
  const Statement percent = {"areadelay", settings.percent};
  switch (kind) {
    case DeviceKind::kXilinxWithGsr:
      return {fanout, gsr, percent};
    case DeviceKind::kXc3000:
      return {fanout, {"userstpin", settings.dedicated_reset_pin}, {"forcegsr", settings.force_reset_pin}};
    case DeviceKind::kOtherXilinx:
      return {fanout};
    case DeviceKind::kLucent:
      return {percent};
    case DeviceKind::kOther:
      break;
  }
  return {gsr, percent, fanout};
}

std::string SourceStatements(const Job& job) {
  const bool vhdl = job.language == Language::kVhdl;
  std::string lines;
  const auto add = [&](const std::vector<std::string>& files, std::string_view library) {
    for (const std::string& file : files)
      lines += Format("sourcefile \"%s\" %s %s;\n", file, vhdl ? "vhdl" : "verilog", library);
  };
  // VHDL libraries are listed ahead of the design's own files, which go last, into work, because
  // VHDL units must be compiled before those that use them. A Verilog file a.v gives just:
  // sourcefile "a.v" verilog work;
  if (vhdl) {
    for (const AliasItem& library : LoadVhdlLibraries(job.design.option_file, synplify::kLibrarySection)) {
      add(library.files, library.name);
    }
    lines += "\n";
  }
  add(job.design.files.sources, "work");
  return lines;
}

bool WriteSynplifyProject(std::string_view path, const Job& job) {
  const SynplifyTarget target = FillSynplifyTarget();
  const SynplifySettings settings(job.design.project);
  const auto read = [&](const Option& option) { return option.Read(job.design.option_file).number; };

  std::string script =
      Format("resultfile \"%s\" %s;\n", job.design.Path(".XNF"), SynplifyResultFormat(target));
  script += Format("part %s;\npackage %s;\ngrade %s;\n\n", target.part, target.package, target.grade);
  script += Format("blockmode %d;\nautosm %d;\n", read(settings.compile) == kMacro ? 1 : 0,
                   read(settings.symbolic_fsm));
  for (const auto& [keyword, option] : DeviceStatements(synplify::KindOf(target), settings)) {
    script += Format("%s %d;\n", keyword, read(option));
  }
  return WriteTextFile(path, script + "\n" + SourceStatements(job));
}

std::string GetSynplifyExe() { return support::ReadSuiteIni("Extensions", "Synplify", "Synplify.exe"); }

}  // namespace

ToolResult SynplifySynthesize(Job& job) {
  if (job.language != Language::kVhdl && job.language != Language::kVerilog) return ToolResult::kUserBreak;
  const std::string script = job.design.Path(".prs");
  const std::string report = job.design.Path(".srr");

  // Neither an old report nor an old script may pass for this run's.
  platform::RemoveFile(report);
  // A report that survives its removal stops the run here, before a script is written.
  if (platform::FileExists(report) || !WriteSynplifyProject(script, job)) return ToolRun(job).Fail();

  const ToolResult result =
      RunToolTracked(Command(GetSynplifyExe()).Add(script), {job.owner, job.design.name, job.error_file});
  return Failed(result) ? result : ConvertSynplifyReport(report, job.error_file);
}

}  // namespace pexin::synthesis
