// `pexin-host draw` as a whole process, on size A and with the symbols already stored. The reference is
// netlistsvg, which scripts/bench installs under build/, on the same synthesised netlist.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>

#include "benchmarks/ratio.h"
#include "platform/format.h"
#include "platform/system.h"
#include "platform/text.h"
#include "testing/scratch_home.h"

namespace pexin::benchmarks {
namespace {

using platform::Format;
using testing::HostPath;
using Arguments = std::vector<std::string>;

constexpr int kRuns = 3;

enum class Wiring { kWired, kWireless };

struct Cost {
  double seconds = std::numeric_limits<double>::infinity();
  double memory = 0;
};

std::string Program(std::string_view name) {
  const auto path = platform::FindProgram(name);
  if (!path) throw std::runtime_error(Format("%s is not installed; use scripts/bench", name));
  return *path;
}

// The best of some runs of a command that is to write `result`, each after `prepare`. Its exit status is not
// looked at, since dense wired sheets are completed with errors.
Cost Measure(const Arguments& command, const std::string& result, const std::function<void()>& prepare = {},
             int runs = kRuns) {
  Arguments arguments = {"--quiet", "--format=%M", "--output=" + HostPath("C:\\memory")};
  arguments.insert(arguments.end(), command.begin(), command.end());
  Cost cost;
  for (int i = 0; i < runs; ++i) {
    platform::RemoveFile(result);
    if (prepare) prepare();
    const auto start = std::chrono::steady_clock::now();
    const testing::ProgramRun run = testing::RunProgram(Program("time"), arguments);
    cost.seconds = std::min(cost.seconds,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!platform::FileExists(result)) throw std::runtime_error(run.errors.substr(0, 500));
    cost.memory = platform::LeadingInteger(testing::ReadFile("C:\\memory"));
  }
  return cost;
}

// Draws C:\top.edf. The first run stores the symbols and is not the best.
Cost Draw(Wiring wiring) {
  Arguments command = {HostPath(testing::DeliveredProgram("pexin-host")), "draw", "C:\\top.edf", "--out",
                       "C:\\out"};
  if (wiring == Wiring::kWireless) command.emplace_back("--wireless");
  return Measure(command, "C:\\out\\_top001.svg");
}

struct Comparison {
  Cost reference;
  Cost wired;
  Cost wireless;
};

const Comparison& Multiplier() {
  static const Comparison comparison = [] {
    const testing::ScratchHome home;
    testing::RunProgram(Program("yosys"), {"-p", "synth -flatten; write_edif top.edf; write_json top.json",
                                           HostPath(testing::SourceFile("benchmarks/multiplier.v"))});
    const std::string reference =
        HostPath(testing::SourceFile("build/netlistsvg/node_modules/.bin/netlistsvg"));
    return Comparison{Measure({reference, "top.json", "-o", "top.svg"}, "C:\\top.svg"), Draw(Wiring::kWired),
                      Draw(Wiring::kWireless)};
  }();
  return comparison;
}

// Gates whose inputs come from shortly before them; every eighth is a flip-flop on the one clock.
std::string GateChain(int gates) {
  constexpr int kReach = 40;
  std::mt19937 random(gates);
  std::string text = "(edif top (library L";
  for (const char* cell : {"GATE", "FLOP"}) {
    text += Format(
        "(cell %s (view V (interface (port A (direction INPUT)) (port B (direction INPUT)) (port Y "
        "(direction OUTPUT)))))",
        cell);
  }
  text += "(cell top (view V (interface (port clk (direction INPUT))) (contents\n";
  std::string clock;
  std::vector<std::string> loads(gates);
  for (int gate = 0; gate < gates; ++gate) {
    const bool is_flop = gate % 8 == 0;
    const auto source = [&]() -> std::string& {
      return loads[(gate + gates - 1 - random() % kReach) % gates];
    };
    text += Format("(instance U%d (viewRef V (cellRef %s)))\n", gate, is_flop ? "FLOP" : "GATE");
    source() += Format(" (portRef A (instanceRef U%d))", gate);
    (is_flop ? clock : source()) += Format(" (portRef B (instanceRef U%d))", gate);
  }
  for (int gate = 0; gate < gates; ++gate) {
    text += Format("(net N%d (joined (portRef Y (instanceRef U%d))%s))\n", gate, gate, loads[gate]);
  }
  return text + Format("(net clk (joined (portRef clk)%s))))))\n(design top (cellRef top (libraryRef L))))\n",
                       clock);
}

double GrowthPerGate(Wiring wiring) {
  const testing::ScratchHome home;
  const auto seconds_per_gate = [&](int gates) {
    testing::WriteFile("C:\\top.edf", GateChain(gates));
    return Draw(wiring).seconds / gates;
  };
  const double small = seconds_per_gate(2000);
  return seconds_per_gate(20000) / small;
}

// Each run makes its sheets anew. The two folders take turns, run by run, so that both meet the same load of
// the machine.
double CrowdedFolder() {
  constexpr int kOthers = 20'000;
  constexpr int kTurns = 10;
  const testing::ScratchHome home;
  testing::WriteFile("C:\\top.edf", GateChain(2000));
  const auto draw_into = [](const std::string& folder) {
    const Arguments command = {HostPath(testing::DeliveredProgram("pexin-host")),
                               "draw",
                               "C:\\top.edf",
                               "--out",
                               folder,
                               "--wireless"};
    const auto remove_sheets = [&] {
      for (const std::string& name : platform::ListFiles(folder, "_top*"))
        platform::RemoveFile(folder + '\\' + name);
      // Or the draw's first sync would also write out these removals.
      platform::SyncDirectory(folder);
    };
    return Measure(command, folder + "\\_top001.svg", remove_sheets, 1).seconds;
  };
  draw_into("C:\\empty");  // stores the symbols

  // Names of one file, so that the file system's table of files is not crowded too: that would slow down the
  // making of every file near them, whoever reads the folder.
  testing::WriteFile("C:\\crowded\\other", "");
  const std::string folder = HostPath("C:\\crowded");
  for (int i = 0; i < kOthers; ++i) {
    if (link((folder + "/other").c_str(), Format("%s/other%05d.sch", folder, i).c_str()) != 0) {
      throw std::runtime_error("cannot fill " + folder);
    }
  }
  double empty = std::numeric_limits<double>::infinity();
  double crowded = empty;
  for (int turn = 0; turn < kTurns; ++turn) {
    empty = std::min(empty, draw_into("C:\\empty"));
    crowded = std::min(crowded, draw_into("C:\\crowded"));
  }
  return crowded / empty;
}

// The multiplier's wireless sheets, drawn with the syncs of the disk and with syncs that return at once, in
// turns. The disk hook (library/tests/disk_fault.cpp) makes them return at once, and only that, when it is
// given no fault.
double WaitsForTheDisk() {
  constexpr int kTurns = 20;
  const testing::ScratchHome home;
  testing::RunProgram(Program("yosys"), {"-p", "synth -flatten; write_edif top.edf",
                                         HostPath(testing::SourceFile("benchmarks/multiplier.v"))});
  const Arguments command = {"draw", "C:\\top.edf", "--out", "C:\\out", "--wireless"};
  const auto seconds = [&](bool syncing) {
    // Or a run would also write out what the run before it left unsynced.
    sync();
    platform::SetEnvironmentVariable(
        "LD_PRELOAD", syncing
                          ? std::nullopt
                          : std::optional<std::string>(HostPath(testing::TestProgram("libdisk_fault.so"))));
    const auto start = std::chrono::steady_clock::now();
    const testing::ProgramRun run = testing::RunProgram(testing::DeliveredProgram("pexin-host"), command);
    const double taken = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    platform::SetEnvironmentVariable("LD_PRELOAD", std::nullopt);
    if (run.status.code != 0) throw std::runtime_error(run.errors.substr(0, 500));
    return taken;
  };
  seconds(true);  // stores the symbols
  double synced = std::numeric_limits<double>::infinity();
  double unsynced = synced;
  for (int turn = 0; turn < kTurns; ++turn) {
    synced = std::min(synced, seconds(true));
    unsynced = std::min(unsynced, seconds(false));
  }
  return synced / unsynced;
}

const Figure kWireless("draw: times faster than netlistsvg, wireless", AtLeast(30),
                       [] { return Multiplier().reference.seconds / Multiplier().wireless.seconds; });
const Figure kWired("draw: times faster than netlistsvg, wired", AtLeast(10),
                    [] { return Multiplier().reference.seconds / Multiplier().wired.seconds; });
const Figure kMemory("draw: share of netlistsvg's memory", AtMost(0.2), [] {
  return std::max(Multiplier().wired.memory, Multiplier().wireless.memory) / Multiplier().reference.memory;
});
const Figure kWirelessGrowth("draw: a gate of 20,000 against one of 2,000, wireless", AtMost(2),
                             [] { return GrowthPerGate(Wiring::kWireless); });
const Figure kWiredGrowth("draw: a gate of 20,000 against one of 2,000, wired", AtMost(2),
                          [] { return GrowthPerGate(Wiring::kWired); });

const Figure kCrowdedFolder("draw: into a folder of 20,000 other files against into an empty one",
                            AtMost(1.2), CrowdedFolder);
const Figure kSyncs("draw: with its syncs against with syncs that return at once", AtMost(1.1),
                    WaitsForTheDisk);

}  // namespace
}  // namespace pexin::benchmarks
