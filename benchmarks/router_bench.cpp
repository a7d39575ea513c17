// Placing and connecting alone, on a model in memory.
#include "benchmarks/ratio.h"
#include "schematic/tests/model_builder.h"

namespace pexin::schematic {
namespace {

using benchmarks::AtMost;
using benchmarks::Ratio;

// The design is made once and shared by the rounds, while the model is built anew for each,
// because Generate changes it. The pause keeps that building out of the measured time.
Ratio::Body Generate(int gates, const SheetLayout& layout) {
  return [=](benchmark::State& state) {
    const Design design = RandomDesign(1, gates, false);
    for ([[maybe_unused]] auto iteration : state) {
      state.PauseTiming();
      ModelRun built(design, layout);
      state.ResumeTiming();
      built.Generate();
    }
    // Turns the time into one per gate, so that even growth gives a ratio near 1.
    state.SetItemsProcessed(state.iterations() * gates);
  };
}

const Ratio kWired("router: a gate of 20,000 against one of 2,000, wired", AtMost(2),
                   Generate(20000, kWiredA), Generate(2000, kWiredA), 1);
const Ratio kWireless("router: a gate of 20,000 against one of 2,000, wireless", AtMost(2),
                      Generate(20000, kWirelessA), Generate(2000, kWirelessA), 5);

}  // namespace
}  // namespace pexin::schematic
