/*
 * Builds the option rows that several tools share, each for the section it is given. The order of
 * the words is a contract: a word's index becomes the option's number, which callers compare with
 * the enums in the header.
 */
#include "synthesis/options/shared_options.h"

#include "synthesis/core/device.h"

namespace pexin::synthesis {

Option CompileModeOption(std::string_view section, bool project) {
  // "Chip" and "Macro" match the words without case. An unknown word reads as kMacro, also for a
  // project.
  return ChoiceOption(section, "Compile", {"macro", "chip"}, project ? "Chip" : "Macro", kMacro);
}

Option OptimizeOption(std::string_view section, bool area_default) {
  // "standard" is no word here, so a stored one reads as kArea and is saved as "area".
  if (area_default) return ChoiceOption(section, "Optimize", {"speed", "area"}, "area", kArea);
  return ChoiceOption(section, "Optimize", {"speed", "area", "standard"}, "standard", kStandard);
}

Option OptimizationLevelOption(std::string_view section) {
  // An unlisted level, such as "4", reads as index 0, the same as "5", but its text stays "4".
  Option option = ChoiceOption(section, "OptimizationLevel", {"5", "3", "0"}, "5", 0);
  option.kind = Option::Kind::kNumberChoice;
  return option;
}

Option PolarityOption(std::string_view section) {
  // An unknown word reads as "no", although a missing key reads as "auto".
  return ChoiceOption(section, "Polarity", {"auto", "fixed", "no"}, "auto", 2);
}

Option EncodeOption(std::string_view section) {
  return ChoiceOption(section, "encode", {"standard", "binary", "one_hot"}, "standard", 2);
}

Option UstateOption(std::string_view section) {
  return ChoiceOption(section, "ustate", {"current", "initial", "dont_care"}, "current", 2);
}

Option ImprovexOption(std::string_view section) {
  // The family is asked when the option is built, so an option that is kept does not follow a
  // later change of device.
  return OffUnless(IsNonCpldFamily(), NumberOption(section, "IMPROVEX", 1));
}

Option MacroCellsOption(std::string_view section) { return NumberOption(section, "MacroCells", 1); }
Option XbloxOption(std::string_view section) { return NumberOption(section, "XBLOX", DefaultXblox()); }
Option OptKeyOption(std::string_view section) { return NumberOption(section, "opt", 0); }
Option EntityOption(std::string_view section) { return TextOption(section, "Entity"); }
Option ArchitectureOption(std::string_view section) { return TextOption(section, "Architecture"); }

}  // namespace pexin::synthesis
