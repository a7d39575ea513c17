/*
 * Binds the Synplify settings to keys in one section of an options file and sorts a target into
 * the device kind that decides which of them apply. The constructor gives every option its
 * default, and limits two of the numbers.
 */
#include "synthesis/synplify/settings.h"

#include <algorithm>

#include "platform/text.h"
#include "synthesis/core/device.h"
#include "synthesis/options/shared_options.h"

namespace pexin::synthesis::synplify {
namespace {

constexpr std::string_view kSection = "Synplify";
constexpr std::string_view kFamiliesWithGsr[] = {"XC5200",   "XC4000",   "XC4000E",
                                                 "XC4000EX", "XC4000XL", "XC4000L"};

Option Switch(std::string_view key) {
  Option option = YesNoOption(kSection, key, false);
  option.synonyms = {{"TRUE", 1}, {"1", 1}};
  return option;
}

}  // namespace

SynplifySettings::SynplifySettings(bool project)
    : compile(CompileModeOption(kSection, project)),
      symbolic_fsm(Switch("UseSymbolicFSMCompiler")),
      force_gsr(Switch("ForceGSRUsage")),
      dedicated_reset_pin(Switch("UseDedicatedResetPin")),
      force_reset_pin(Switch("ForceResetPinUsage")),
      percent(NumberOption(kSection, "Percent", 0)),
      fanout_limit(NumberOption(kSection, "FanoutLimit", 16)) {
  // Stored numbers out of range are pulled to the limit: a Percent of 150 becomes 100, a
  // FanoutLimit of 2 becomes 6.
  percent.adjust = [](OptionValue& value) { value.number = std::min(value.number, kMaxPercent); };
  fanout_limit.adjust = [](OptionValue& value) { value.number = std::max(value.number, kMinFanout); };
}

DeviceKind KindOf(const SynplifyTarget& target) {
  // This test comes before the project check, which would otherwise turn Lucent into kOther. The
  // family counts only for the Xilinx project types, so ACTEL with XC3000 is kOther.
  if (platform::EqualsNoCase(target.type, "LUCENT")) return DeviceKind::kLucent;
  if (!IsXilinx567Project()) return DeviceKind::kOther;
  if (platform::EqualsNoCase(target.family, "XC3000")) return DeviceKind::kXc3000;
  for (const std::string_view family : kFamiliesWithGsr) {
    if (platform::EqualsNoCase(target.family, family)) return DeviceKind::kXilinxWithGsr;
  }
  return DeviceKind::kOtherXilinx;
}

}  // namespace pexin::synthesis::synplify
