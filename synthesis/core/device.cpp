/*
 * Answers questions about the current project's vendor, family and part by reading the project
 * settings anew each time. The type tests compare the stored word as a whole and without regard to
 * case, so XILINX does not cover XILINX7. A type can satisfy several tests at once, which makes
 * their order matter where they are combined.
 */
#include "synthesis/core/device.h"

#include <algorithm>
#include <initializer_list>

#include "platform/text.h"
#include "support/profile.h"

namespace pexin::synthesis {
namespace {

using support::ReadProjectSetting;

constexpr int kLastNumberedActelFamily = 3;

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view other) { return platform::EqualsNoCase(word, other); });
}

bool HasType(std::initializer_list<std::string_view> types) { return IsOneOf(ProjectType(), types); }

}  // namespace

std::string ProjectType() { return ReadProjectSetting("Project", "Type"); }

bool IsLatticeProject() { return HasType({"LATTICE"}); }
bool IsActelProject() { return HasType({"ACTEL"}); }
bool IsAlteraProject() { return HasType({"ALTERA"}); }
bool IsOrcaProject() { return HasType({"ORCA"}); }
bool IsXilinxProject() { return HasType({"XILINX"}); }
bool IsXilinx6Project() { return HasType({"XILINX6"}); }
bool IsXilinx7Project() { return HasType({"XILINX7", "EXPRESS"}); }
bool IsXilinx567Project() { return HasType({"XILINX5", "XILINX6", "XILINX7"}); }
bool IsNonXactProject() { return HasType({"ORCA", "LATTICE", "ACTEL", "XILINX7", "EXPRESS", "ALTERA"}); }

std::string GetXilinxFamily() { return ReadProjectSetting("xilinx", "xfam", "XC4000"); }

// XC9500 gives '9'. A family shorter than three characters gives NUL, which IsNonCpldFamily()
// counts as not being a CPLD.
char XilinxSeries() {
  const std::string family = GetXilinxFamily();
  return family.size() > 2 ? family[2] : '\0';
}

bool IsNonCpldFamily() {
  const char series = XilinxSeries();
  return series != '7' && series != '9';
}

std::string ActelFamilyName() {
  const int32_t index = platform::LeadingInteger(ReadProjectSetting("actel", "family"));
  // The stored number counts from zero: 0 gives act1, 2 gives act3, and 3 or more gives 3200DX.
  return index < kLastNumberedActelFamily ? "act" + std::to_string(index + 1) : "3200DX";
}

// For the CPLD families the part is stored under a key of its own.
std::string GetDevicePart() { return ReadProjectSetting("device", IsNonCpldFamily() ? "part" : "xilinx"); }

std::string GetDefaultDevicePart() { return ReadProjectSetting("device", "part", "4003PC84-4"); }

bool DefaultXblox() {
  // Has to precede the next test, which is also true for XILINX7 and EXPRESS and would refuse them
  // modules.
  if (IsXilinx7Project()) return IsNonCpldFamily();
  if (IsNonXactProject()) return false;
  const std::string family = GetXilinxFamily();
  // The XC3000 and XC3100 names must match in full, so XC3000A qualifies and plain XC3000 does
  // not. For XC4000 the beginning is enough, as in XC4000E.
  return IsOneOf(family, {"XC3000A", "XC3000L", "XC3100A"}) || platform::StartsWithNoCase(family, "XC4000") ||
         XilinxSeries() == '5';
}

std::string FamilyCaption() { return "Family: " + GetXilinxFamily(); }
std::string ActelFamilyCaption() { return "Family: " + ActelFamilyName(); }
std::string PartCaption() { return "Part: XC" + GetDevicePart(); }

}  // namespace pexin::synthesis
