#pragma once

#include <cstdint>

namespace pexin::project {

// The percentage of a progress window: counted in steps against a total, or set by the caller.
class ProgressMeter {
 public:
  static constexpr int kFull = 100;

  // A total of 0 ignores steps. `granularity` is the least change that a step shows; it is brought
  // into 1..25.
  ProgressMeter(uint32_t total, uint16_t granularity);

  int percent() const { return percent_; }

  void Reset(uint32_t total);
  void Advance(uint32_t steps);
  // Steps are ignored from now until the next Reset.
  void Set(int percent);

 private:
  int granularity_;
  int percent_ = 0;
  double percent_per_step_ = 0;
  double accumulated_ = 0;
};

}  // namespace pexin::project
