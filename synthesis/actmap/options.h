#pragma once

#include <string_view>

#include "synthesis/options/option.h"

namespace pexin::synthesis::actmap {

inline constexpr std::string_view kSection = "ACTMAP";

// Choices are stored as the positions of their buttons.
struct Options {
  Option max_fanout = NumberOption(kSection, "MaxFanout", 16);
  Option goal = NumberOption(kSection, "Optimize", 0);
  Option effort = NumberOption(kSection, "Effort", 2);
  Option encoding = NumberOption(kSection, "Encode", 0);
};

}  // namespace pexin::synthesis::actmap
