#pragma once

#include <string_view>

#include "synthesis/options/option.h"
#include "synthesis/synplify/target.h"

namespace pexin::synthesis::synplify {

inline constexpr std::string_view kLibrarySection = "VHDLFiles";

inline constexpr int32_t kMaxPercent = 100;
inline constexpr int32_t kMinFanout = 6;

struct SynplifySettings {
  explicit SynplifySettings(bool project);

  Option compile;
  Option symbolic_fsm;
  Option force_gsr;
  Option dedicated_reset_pin;
  Option force_reset_pin;
  Option percent;  // Of the design that is optimised for timing.
  Option fanout_limit;
};

// Decides which of the settings the sheet shows and the script holds.
enum class DeviceKind { kXilinxWithGsr, kXc3000, kOtherXilinx, kLucent, kOther };
DeviceKind KindOf(const SynplifyTarget& target);

}  // namespace pexin::synthesis::synplify
