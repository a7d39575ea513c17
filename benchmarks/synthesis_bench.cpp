/*
 * Measures how log conversion and source scanning grow with their input, how much processor time
 * goes into waiting for a silent tool, and whether a tool's output reaches the project manager
 * whole. The inputs are generated text in a scratch home. The two growth tests count items, so
 * they compare time per item; the other figures are computed once from a tool run and are not
 * timed by the benchmark loop.
 */
#include <algorithm>
#include <ctime>
#include <string>

#include "benchmarks/ratio.h"
#include "environment/project_manager/project_manager.h"
#include "platform/format.h"
#include "synthesis/logs/converters.h"
#include "synthesis/runner/runner.h"
#include "synthesis/tests/scripted_tool.h"
#include "synthesis/vhdl/entity_table.h"
#include "testing/scratch_home.h"

namespace pexin::benchmarks {
namespace {

using synthesis::Command;
using synthesis::Route;

constexpr int kMany = 20000;
constexpr int kFew = 2000;

// `format` may use the item's number up to three times.
std::string Repeat(std::string_view format, int count) {
  std::string text;
  for (int n = 0; n < count; ++n) text += platform::Format(format, n, n, n);
  return text;
}

void ConvertLog(benchmark::State& state, int messages) {
  const testing::ScratchHome home;
  // A message takes two lines, its head and an indented continuation, so 20,000 messages make
  // 40,000 lines after the first.
  testing::WriteFile(
      "log", "analyze....\n" +
                 Repeat("D:\\w\\top.vhd line %d # 12: WARNING: signal s%d\n    has no driver\n", messages));
  for (auto _ : state) synthesis::ConvertMetamorLog("log", "list", "top.vhd");
  state.SetItemsProcessed(state.iterations() * messages);
}

void ScanSource(benchmark::State& state, int entities) {
  const testing::ScratchHome home;
  testing::WriteFile(
      "top.vhd", Repeat("entity e%d is\nend entity;\narchitecture a%d of e%d is\nbegin\nend;\n", entities));
  // Uses the result, so that the compiler can't drop the call.
  for (auto _ : state) benchmark::DoNotOptimize(synthesis::LoadEntityLists({.sources = {"top.vhd"}}));
  state.SetItemsProcessed(state.iterations() * entities);
}

double PercentOfACoreWhileWaiting(Route route) {
  constexpr int kSeconds = 2;
  const testing::ScratchHome home;
  testing::LayOutProject();
  const project_manager::ProjectManager manager;
  // std::clock counts the processor time of this process, not the time that passes, and the
  // sleeping child isn't part of it. Polling in our own wait would show up here.
  const std::clock_t start = std::clock();
  synthesis::RunTool(Command("sleep").Add(std::to_string(kSeconds)), {}, route);
  // With 0.04 seconds of processor time over the 2 seconds of waiting, this gives 100 * 0.04 / 2 =
  // 2 percent, just at the limit.
  return 100.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / kSeconds;
}

// The share of the printed text, in order, that the status lines carry: a line may come in pieces, each
// without its line end, so the pieces joined must give the text without its line ends.
double ShareOfPrintedTextThatArrives() {
  const testing::ScratchHome home;
  testing::LayOutProject();
  project_manager::ProjectManager manager;
  std::string arrived;
  // Must be set before the tool runs, or its first lines would go unseen. Status lines from other
  // senders are left out, as they would break the comparison.
  manager.on_status = [&](const project_manager::StatusLine& line) {
    if (line.sender == PCM_SENDER_TOOL_OUTPUT) arrived += line.text;
  };
  const std::string text = Repeat("line_%d\n", kMany);
  synthesis::ScriptedTool("C:\\tool.exe").Prints(text);
  synthesis::RunTool(Command("C:\\tool.exe"), {}, Route::kDos);
  std::string expected = text;
  // The status lines carry no line ends, so the expected text must lose them too.
  std::erase(expected, '\n');
  if (arrived.size() > expected.size()) return 0;  // something came twice
  // Finds the first difference, and stops at the end of the shorter text. Of "line_0line_1",
  // getting "line_0" alone gives 6 / 12, while getting "line_1" alone gives 5 / 12, since the
  // sixth character is wrong already. Text after a gap therefore doesn't count.
  const auto end = std::mismatch(expected.begin(), expected.end(), arrived.begin(), arrived.end()).first;
  return static_cast<double>(end - expected.begin()) / static_cast<double>(expected.size());
}

// Per message, even growth gives about 1, and quadratic growth would give 10.
const Ratio kConvert(
    "converting a log, per message at 20,000 against 2,000", AtMost(1.5),
    [](auto& state) { ConvertLog(state, kMany); }, [](auto& state) { ConvertLog(state, kFew); });
const Ratio kScan(
    "scanning a source, per entity at 20,000 against 2,000", AtMost(1.5),
    [](auto& state) { ScanSource(state, kMany); }, [](auto& state) { ScanSource(state, kFew); });
const Figure kWait("percent of a core while waiting for a silent tool", AtMost(2),
                   [] { return PercentOfACoreWhileWaiting(Route::kDirect); });
const Figure kDosWait("percent of a core while waiting for a silent DOS tool", AtMost(2),
                      [] { return PercentOfACoreWhileWaiting(Route::kDos); });
// Anything lost or out of order brings the share below 1, so the limit asks for the complete text.
const Figure kOutput("share of 20,000 printed lines that reaches the project manager", AtLeast(1),
                     ShareOfPrintedTextThatArrives);

}  // namespace
}  // namespace pexin::benchmarks
