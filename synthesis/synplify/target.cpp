/*
 * Reads the project's device settings and splits the part key into the pieces that a Synplify
 * script names one by one. The netlist format is then looked up by type and family, and finding
 * one is what makes the tool count as configured.
 */
#include "synthesis/synplify/target.h"

#include <algorithm>

#include "platform/ini.h"
#include "platform/text.h"
#include "support/profile.h"
#include "synthesis/core/device.h"
#include "synthesis/core/environment.h"

namespace pexin::synthesis {
namespace {

std::string_view AfterDigits(std::string_view text) { return platform::TrimLeft(text, "0123456789"); }

}  // namespace

SynplifyTarget FillSynplifyTarget() {
  SynplifyTarget target{.type = ProjectType()};
  if (IsXilinx567Project()) target.family = support::ReadProjectSetting("xilinx", "xfam");
  if (target.family.empty()) return target;

  // The part key repeats the family's suffix behind the device number, as in 4005|E|PC84|-3 of XC|4000|E.
  const std::string prefix(target.family.begin(),
                           std::find_if_not(target.family.begin(), target.family.end(), platform::IsLetter));
  // For XC4000E the prefix is XC and the rest 4000E, which leaves the suffix E of length 1.
  const size_t suffix_length = AfterDigits(std::string_view(target.family).substr(prefix.size())).size();
  const std::string key = support::ReadProjectSetting("device", "part");
  // In 4005EPC84-3 the digits take 4 characters and the suffix 1, so the package starts at 5.
  const size_t package = key.size() - AfterDigits(key).size() + suffix_length;
  // A key that ends with the device number, such as 4005, leaves part, package and grade empty.
  if (package >= key.size()) return target;

  // Without a dash rfind gives npos, which the minimum turns into the end of the key and so into
  // an empty grade.
  const size_t grade = std::min(key.rfind('-'), key.size());
  target.part = prefix + key.substr(0, package);
  // The inner minimum keeps the unsigned length from wrapping round when the dash stands before
  // the package.
  target.package = key.substr(package, grade - std::min(grade, package));
  target.grade = key.substr(grade);
  return target;
}

std::string SynplifyResultFormat(const SynplifyTarget& target) {
  return platform::ReadIni(LibraryDirectory() + "synplify.cfg", target.type, target.family, "");
}

bool IsSynplifyConfigured(const SynplifyTarget& target, Language language) {
  return (language == Language::kVhdl || language == Language::kVerilog) &&
         !SynplifyResultFormat(target).empty();
}

}  // namespace pexin::synthesis
