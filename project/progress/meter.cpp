/*
 * Turns steps into a whole percentage that moves in jumps of at least the granularity. The exact
 * sum is kept apart, so small steps are not lost.
 */
#include "project/progress/meter.h"

#include <algorithm>
#include <cmath>

namespace pexin::project {
namespace {

constexpr int kCoarsestGranularity = 25;

}  // namespace

ProgressMeter::ProgressMeter(uint32_t total, uint16_t granularity)
    : granularity_(std::clamp<int>(granularity, 1, kCoarsestGranularity)) {
  Reset(total);
}

void ProgressMeter::Reset(uint32_t total) {
  percent_ = 0;
  accumulated_ = 0;
  percent_per_step_ = total == 0 ? 0 : double{kFull} / total;
}

void ProgressMeter::Advance(uint32_t steps) {
  if (percent_per_step_ == 0) return;
  accumulated_ += percent_per_step_ * steps;
  // With a total of 200 and granularity 5, the ninth step makes 4.5, which rounds to 5 and shows.
  const auto reached = static_cast<int>(std::min<double>(std::floor(accumulated_ + 0.5), kFull));
  if (reached >= percent_ + granularity_ || reached == kFull) percent_ = reached;
}

void ProgressMeter::Set(int percent) {
  Reset(0);
  percent_ = percent;
}

}  // namespace pexin::project
