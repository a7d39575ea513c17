/*
 * Runs gasyl.exe on a design through a script and judges the run by its log and then by its
 * netlist. The sources go into ASYL.PRJ, the options and the top entity into the synthesis line of
 * the script, and the program is told the script and the directory for its log. Old outputs are
 * removed before the script is written, and the design's directory is entered just before the
 * start. A success also leaves a copy of the netlist as .xas.
 */
#include <optional>

#include "platform/file.h"
#include "platform/format.h"
#include "platform/text.h"
#include "synthesis/asyl/adapter.h"
#include "synthesis/asyl/options.h"
#include "synthesis/core/device.h"
#include "synthesis/core/environment.h"
#include "synthesis/core/tool_run.h"
#include "synthesis/logs/converters.h"

namespace pexin::synthesis {
namespace {

using platform::Format;

// By OptimizeGoal.
constexpr std::string_view kCriteria[] = {"SPEED", "AREA", "SPEED_AREA"};

// Only the exact words LOW and MEDIUM give 1 and 2; HIGH gives 3, and so does a lower-case low.
int PowerLevel(std::string_view effort) { return effort == "LOW" ? 1 : effort == "MEDIUM" ? 2 : 3; }

std::string TechnologySwitches(bool chip, std::string_view startup) {
  const std::string_view pads = chip ? "YES" : "NO";
  // A series other than 3, such as that of an XC5200, gets the 4000 switches; only those pass the
  // startup choice on.
  if (XilinxSeries() == '3') {
    return Format(" -dtech Xilinx_3000 -ofmt XNF -iobuf %s -tritob %s -gclk 1 -aclk 1", pads, pads);
  }
  return Format(" -dtech Xilinx_4000 -ofmt XNF -iobuf %s -tbufinio %s -bufgs 0 -bufgp 0 -startup %s", pads,
                pads, startup);
}

std::string SynthesisLine(const Design& design, TopEntity top) {
  const asyl::Options options(design.project);
  const auto read = [&](const Option& option) { return option.Read(design.option_file); };
  const std::string encoding = read(options.encoding).text;
  const std::string effort = read(options.effort).text;
  const std::string macro_file = read(options.macro_file).text;
  // Without a chosen entity the design's name stands in, with data_flow as its architecture.
  if (top.entity.empty()) top = {design.name, "data_flow"};

  std::string line =
      Format("asyl -ifmt VHDL -work_lib default -ent %s -arch %s", top.entity, top.architecture);
  line += Format(" -merge %s -fsm_extract %s", read(options.flatten).text, read(options.fsm_extraction).text);
  if (encoding != "NONE") line += " -c " + encoding;
  line += Format(" -fsm_explicit NO -crit %s", kCriteria[read(options.goal).number]);
  // The run waits for this file as .xnf; Windows takes both spellings for the same name.
  line += Format(" -power %s(%d) -ofn %s", effort, PowerLevel(effort), design.Path(".XNF"));
  line += TechnologySwitches(read(options.compile).number == kChip, read(options.startup).text);
  line += " -ffinio 0 -route " + read(options.net_routing).text;
  // For example, xc4000 becomes -b_lib xc4000_m.lib.
  if (!macro_file.empty()) line += Format(" -b_lib %s_m.lib", macro_file);
  return line;
}

bool WriteAsylProjectList(const ToolFileList& files, std::string_view path) {
  return WriteTextFile(path, platform::Join(files.sources, "\n") + "\n");
}

bool WriteScript(const Design& design, const TopEntity& top, const std::string& script) {
  const std::string project_list = design.files.directory + "ASYL.PRJ";
  return WriteAsylProjectList(design.files, project_list) &&
         WriteTextFile(script, Format("elaborate -project_file %s -gasyl no\n%s\n", project_list,
                                      SynthesisLine(design, top)));
}

// The tool puts the name of its log right behind the trace directory.
Command AsylCommandLine(Command program, std::string_view installation, std::string_view directory,
                        std::string_view script) {
  // The installation path goes through Add because it may hold spaces: C:\My Tools stays one
  // argument, while AddWords splits its text at them.
  program.Add("-asyldir").Add(installation).AddWords("-autoexit yes -asyl pls.exe -ifn").Add(script);
  program.AddWords("-key 1 -trace").Add(directory.empty() ? ".\\" : directory);
  return program;
}

}  // namespace

ToolResult AsylSynthesize(Job& job) {
  const Design& design = job.design;
  const std::string script = design.Path(".PAR");
  const std::string netlist_path = design.Path(".xnf");
  const std::string netlist_copy = design.Path(".xas");

  ToolRun run(job);
  const std::optional<Command> program = run.FindProgram("gasyl.exe");
  if (!program) return ToolResult::kFailure;
  run.Announce();
  // Whoever made a list without sources has said why.
  if (design.files.sources.empty()) return ToolResult::kFailure;
  // What an earlier run left would otherwise be read as the outcome of this one.
  for (const std::string& old : {run.LogFile(), netlist_path, netlist_copy}) platform::RemoveFile(old);
  run.ListSources();
  const auto installation = GetEnvironmentPath("ASYLDIR", design.files.first_source(), job.error_file);
  if (!installation) return run.Fail();
  const std::optional<TopEntity> top = run.ChooseTop(asyl::kSection);
  if (!top || !WriteScript(design, *top, script) || !run.EnterDirectory()) return run.Fail();

  const NetlistWatch netlist(netlist_path);
  const Command command = AsylCommandLine(*program, *installation, design.files.directory, script);
  if (const ToolResult ended = run.Execute(command); Failed(ended)) return run.Fail(ended);

  // The log comes first: one message fails the run even if a new netlist is there.
  if (ConvertAsylLog(run.LogFile(), job.error_file)) {
    run.NoteFirstError();
    return run.Fail();
  }
  if (!netlist.IsRenewed()) return run.FailWithErrorLine();
  // The result is settled before the copy, which has no say in it.
  const ToolResult result = run.Succeed();
  platform::CopyFile(netlist_path, netlist_copy);
  return result;
}

}  // namespace pexin::synthesis
