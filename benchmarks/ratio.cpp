/*
 * Collects the lines that benchmark files register through Ratio and Figure objects, measures the
 * selected ones in turn and prints each against its target. Constructing such an object only
 * stores a closure, so nothing is measured before main() runs. A Ratio's closure runs its two
 * bodies through the benchmark library and divides their best times, while a Figure's closure
 * calls the given function once. An exception during measuring becomes a FAILED line and a
 * non-zero exit status.
 */
#include "benchmarks/ratio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/format.h"
#include "platform/system.h"

namespace pexin::benchmarks {
namespace {

constexpr int kRounds = 3;
constexpr double kMinimumSeconds = 0.2;

struct Measurement {
  double ratio;
  std::string detail;
};

struct Line {
  std::string title;
  Target target;
  std::function<Measurement()> measure;
};

// A static inside a function, so the list exists as soon as the first global Ratio or Figure is
// constructed, whichever source file that is in.
std::vector<Line>& Lines() {
  static std::vector<Line> lines;
  return lines;
}

// Prints nothing and keeps the last run, from which Seconds() takes its figures.
class TimeKeeper : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& /*context*/) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override { last = runs.back(); }

  Run last;
};

// Per item, or else per iteration.
double Seconds(const Ratio::Body& body, int iterations) {
  // Drops the body of the call before, so that the pattern below matches the new one alone.
  benchmark::ClearRegisteredBenchmarks();
  auto* registered = benchmark::RegisterBenchmark("body", body)->UseRealTime();
  if (iterations > 0) {
    registered->Iterations(iterations);
  } else {
    registered->MinTime(kMinimumSeconds);
  }
  TimeKeeper keeper;
  benchmark::RunSpecifiedBenchmarks(&keeper, ".");

  const TimeKeeper::Run& run = keeper.last;
  if (run.error_occurred) throw std::runtime_error(run.error_message);
  const auto rate = run.counters.find("items_per_second");
  // The counter is a rate, so its inverse is the time per item: 500 items in 10 ms are 50,000 a
  // second, or 20 us each.
  if (rate != run.counters.end()) return 1 / rate->second.value;
  return run.real_accumulated_time / static_cast<double>(run.iterations);
}

std::string TimeText(double seconds) {
  if (seconds >= 1) return platform::Format("%.2f s", seconds);
  if (seconds >= 1e-3) return platform::Format("%.2f ms", seconds * 1e3);
  return platform::Format("%.2f us", seconds * 1e6);
}

// False means that the measurement threw; a missed target still gives true.
bool Print(const Line& line) {
  try {
    const auto [ratio, detail] = line.measure();
    const bool met = line.target.is_upper ? ratio <= line.target.limit : ratio >= line.target.limit;
    std::printf("%9.3g  %s %-5g %-6s  %s%s\n", ratio, line.target.is_upper ? "<=" : ">=", line.target.limit,
                met ? "met" : "MISSED", line.title.c_str(), detail.c_str());
    return true;
  } catch (const std::exception& error) {
    std::printf("   FAILED  %s: %s\n", line.title.c_str(), error.what());
    return false;
  }
}

}  // namespace

Ratio::Ratio(std::string title, Target target, Body first, Body second, int iterations) {
  Lines().push_back({std::move(title), target, [=] {
                       double best_first = std::numeric_limits<double>::infinity();
                       double best_second = best_first;
                       // Taking turns spreads a passing load on the machine over both bodies, and
                       // the minimum drops the rounds it slowed.
                       for (int round = 0; round < kRounds; ++round) {
                         best_first = std::min(best_first, Seconds(first, iterations));
                         best_second = std::min(best_second, Seconds(second, iterations));
                       }
                       return Measurement{
                           best_first / best_second,
                           platform::Format(" (%s / %s)", TimeText(best_first), TimeText(best_second))};
                     }});
}

Figure::Figure(std::string title, Target target, std::function<double()> measure) {
  Lines().push_back({std::move(title), target, [=] { return Measurement{measure(), ""}; }});
}

}  // namespace pexin::benchmarks

// A missed target is a figure to read, not a failure.
int main(int argc, char** argv) {
  pexin::platform::SetEnvironmentVariable("DISPLAY", std::nullopt);
  // Line buffering shows each result as soon as it is measured, even when the output goes to a
  // pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::string wanted = argc > 1 ? argv[1] : "";
  bool all_ran = true;
  for (const auto& line : pexin::benchmarks::Lines()) {
    // The compound assignment does not short-circuit, so later lines are still measured after one
    // has failed.
    if (line.title.find(wanted) != std::string::npos) all_ran &= pexin::benchmarks::Print(line);
  }
  return all_ran ? 0 : 1;
}
