/*
 * Gathers the stored ASYL options with their defaults, shared by the run and the sheet so that
 * both use the same keys.
 */
#pragma once

#include <string_view>

#include "synthesis/options/shared_options.h"

namespace pexin::synthesis::asyl {

inline constexpr std::string_view kSection = "ASYL";

// The words are the tool's own: the script gets them as they are stored.
struct Options {
  explicit Options(bool project) : compile(CompileModeOption(kSection, project)) {}

  // Set by the constructor, as its default differs between a project and a single source.
  Option compile;
  Option goal = OptimizeOption(kSection);
  Option effort = ChoiceOption(kSection, "OptimizationLevel", {"HIGH", "MEDIUM", "LOW"}, "MEDIUM", 2);
  // The words stand in the order of the sheet's buttons.
  Option encoding = ChoiceOption(kSection, "Encode",
                                 {"ONE", "OPT", "SEQ", "GRAY", "JOHN", "RAN", "USER", "NONE"}, "NONE", 7);
  Option flatten = ChoiceOption(kSection, "Flat_hier", {"YES", "NO", "Partial"}, "YES", 2);
  Option macro_file = TextOption(kSection, "Macro_filename");
  Option net_routing = YesNoOption(kSection, "Net_routing", true);
  Option fsm_extraction = YesNoOption(kSection, "Auto_FSM_extr", true);
  Option startup = YesNoOption(kSection, "Create_start", false);
};

}  // namespace pexin::synthesis::asyl
