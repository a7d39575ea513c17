/*
 * Names the keys of the tool's section in the option file, with their defaults. The command file
 * and the options sheet both build on these definitions, so what the sheet shows is what the tool
 * is given.
 */
#pragma once

#include <string>
#include <string_view>

#include "synthesis/options/shared_options.h"

namespace pexin::synthesis::galileo {

inline constexpr std::string_view kSection = "EXEMPLAR";

// Passes are numbered from 1, their keys from 0.
inline constexpr int kPassCount = 8;
// Pass 1 is stored as Pass0 and pass 8 as Pass7. A missing key means that the pass runs.
inline Option PassOption(int pass) { return NumberOption(kSection, "Pass" + std::to_string(pass - 1), 1); }

struct Options {
  // The default depends on the flag: chip for a project, macro for a single source.
  explicit Options(bool project) : compile(CompileModeOption(kSection, project)) {}

  Option compile;
  Option goal = OptimizeOption(kSection, /*area_default=*/true);
  Option effort = ChoiceOption(kSection, "OptimizationLevel",
                               {"exhaustive", "quick", "reformat", "remap", "standard"}, "standard", 4);
  // Zero stands for no limit, here and in MaxDelay.
  Option max_area = NumberOption(kSection, "MaxArea", 0);
  Option max_delay = NumberOption(kSection, "MaxDelay", 0);
  Option boolean_mapping = NumberOption(kSection, "BooleanMapping", 0);

  Option vhdl_standard = ChoiceOption(kSection, "VhdlStandard", {"vhdl_87", "vhdl_93"}, "vhdl_93", 0);
  Option encoding = ChoiceOption(kSection, "encode", {"binary", "gray", "onehot", "random"}, "binary", 3);

  Option full_case = NumberOption(kSection, "FullCase", 1);
  Option parallel_case = NumberOption(kSection, "ParallelCase", 1);
  Option module_name = TextOption(kSection, "ModuleName");
};

}  // namespace pexin::synthesis::galileo
