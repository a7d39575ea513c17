// Speeds are stated as ratios within one run, so that they mean the same on any machine.
//
//   void ReadKey(benchmark::State& state, int keys) { ...; for (auto _ : state) ...; }
//
//   const Ratio kRead("ini: one key of 3,000 against one of 30", AtMost(1.5),
//                     [](auto& state) { ReadKey(state, 3000); }, [](auto& state) { ReadKey(state, 30); });
//
// The first argument of a benchmark program selects the lines whose title holds it.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace pexin::benchmarks {

struct Target {
  double limit;
  bool is_upper;
};
constexpr Target AtMost(double limit) { return {limit, true}; }
constexpr Target AtLeast(double limit) { return {limit, false}; }

// The wall time of `first` divided by that of `second`: per item where a body calls SetItemsProcessed(), else
// per iteration. The two run in turns, and the best time of each counts. A body may be called several times.
struct Ratio {
  using Body = std::function<void(benchmark::State&)>;
  // `iterations` fixes the count for slow bodies.
  Ratio(std::string title, Target target, Body first, Body second, int iterations = 0);
};

// A ratio that is not one of loop times: memory, a share of a core, whole processes.
struct Figure {
  Figure(std::string title, Target target, std::function<double()> measure);
};

}  // namespace pexin::benchmarks
