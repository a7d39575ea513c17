/*
 * Times reading the last key of one section in a generated INI file, to show how far the cost
 * depends on the number of keys before it.
 */
#include "benchmarks/ratio.h"
#include "platform/ini.h"
#include "testing/scratch_home.h"

namespace pexin::benchmarks {
namespace {

void ReadLastKey(benchmark::State& state, int keys) {
  const testing::ScratchHome home;
  platform::UpdateIni(testing::kProductIni, [&](platform::IniDocument& document) {
    for (int key = 1; key <= keys; ++key) document.Set("section", std::to_string(key), "value");
    return true;
  });
  const std::string last = std::to_string(keys);
  // DoNotOptimize keeps the compiler from dropping the unused result. No items are reported, so
  // the time is per read.
  for (auto _ : state) benchmark::DoNotOptimize(platform::ReadIni(testing::kProductIni, "section", last));
}

const Ratio kRead(
    "reading one key of 3,000 against one of 30", AtMost(1.5), [](auto& state) { ReadLastKey(state, 3000); },
    [](auto& state) { ReadLastKey(state, 30); });

}  // namespace
}  // namespace pexin::benchmarks
