/*
 * Runs actmapw.exe on a design and turns what it leaves behind into a result. The options and the
 * chosen top entity become an initialisation file, a batch file of one line names that file, and
 * the program gets the batch file as its argument. A fresh netlist means success whatever the log
 * says; without one the log supplies the error lines. The old log is removed first, and the
 * netlist watch is set up before the program can write.
 */
#include <optional>
#include <span>

#include "platform/file.h"
#include "platform/format.h"
#include "synthesis/actmap/adapter.h"
#include "synthesis/actmap/options.h"
#include "synthesis/core/device.h"
#include "synthesis/core/tool_run.h"
#include "synthesis/logs/converters.h"
#include "synthesis/options/shared_options.h"

namespace pexin::synthesis {
namespace {

using actmap::kSection;

constexpr std::string_view kNetlistExtension = ".edn";

// The stored number is the index, so the order here must follow the buttons of the sheet: 2 is
// None there and noopt here.
constexpr std::string_view kMapStyles[] = {"speed", "area", "noopt"};
constexpr std::string_view kEncodings[] = {"Compact", "OneHot", "Gray", "Johnson", "Sequential", "User"};
constexpr std::string_view kEfforts[] = {"hi", "med", "lo"};

std::string ActmapFamily() {
  const std::string family = ActelFamilyName();
  return family == "act1" || family == "act2" || family == "act3" ? family : "3200DX";
}

std::string BuildInitFile(const ToolRun& run, const TopEntity& top) {
  const std::string& file = run.design().option_file;
  const actmap::Options options;
  // A number outside the list gives an empty word: 7 is past the end, and -1 becomes a huge
  // size_t. The key is then written with nothing behind its colon.
  const auto word = [&](const Option& option, std::span<const std::string_view> words) {
    const auto index = static_cast<size_t>(option.Read(file).number);
    return index < words.size() ? words[index] : std::string_view();
  };
  // Also a project is a macro here until its options have been saved.
  const bool chip = CompileModeOption(kSection, /*project=*/false).Read(file).number == kChip;

  std::string lines;
  const auto add = [&](std::string_view key, std::string_view value) {
    lines += platform::Format("%s:%s\n", key, value);
  };
  add("infile", top.source);
  add("outfile", run.design().FileName(kNetlistExtension));
  add("logfile", run.LogFile());
  add("fam", ActmapFamily());
  add("flatten", "off");
  add("mode", chip ? "chip" : "block");
  add("mapstyle", word(options.goal, kMapStyles));
  add("state", word(options.encoding, kEncodings));
  add("effort", word(options.effort, kEfforts));
  add("maxfanout", options.max_fanout.Read(file).text);
  if (!top.entity.empty()) add("ent", top.entity);
  if (!top.architecture.empty()) add("arch", top.architecture);
  return lines;
}

// Returns false, with the batch file unwritten, when no top is chosen or the initialisation file
// cannot be written.
bool WriteActmapBatch(const ToolRun& run, const std::string& batch_file) {
  const std::optional<TopEntity> top = run.ChooseTop(kSection);
  const std::string init_file = run.design().Path(".PAR");
  return top && WriteTextFile(init_file, BuildInitFile(run, *top)) &&
         WriteTextFile(batch_file, platform::Format("actmap function:vhdl initfile:%s %s\n", init_file,
                                                    run.design().name));
}

}  // namespace

ToolResult ActmapSynthesize(Job& job) {
  ToolRun run(job);
  std::optional<Command> command = run.FindProgram("actmapw.exe");
  if (!command || !run.Begin()) return ToolResult::kFailure;
  // Otherwise messages of an earlier run could be converted as if they were new.
  platform::RemoveFile(run.LogFile());
  run.ListSources();
  const std::string batch_file = job.design.Path(".bat");
  if (!WriteActmapBatch(run, batch_file)) return run.Fail();

  // The tool writes it into our current directory, out of reach of the caller's cleanup of the design's.
  const NetlistWatch netlist(job.design.FileName(kNetlistExtension));
  // Every outcome after the start passes through here, so the cleanup below also covers a program
  // that failed to run.
  const ToolResult result = [&] {
    if (const ToolResult ended = run.Execute(command->Add("bfile:" + batch_file)); Failed(ended))
      return run.Fail(ended);
    if (netlist.IsRenewed()) return run.Succeed();
    return ConvertActmapLog(run.LogFile(), job.error_file) ? run.Fail() : run.FailWithErrorLine();
  }();
  if (Failed(result) && netlist.IsNewer()) platform::RemoveFile(netlist.path());
  return result;
}

}  // namespace pexin::synthesis
