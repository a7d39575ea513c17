// The options that several tools have, each in its own section.
#pragma once

#include <string_view>

#include "synthesis/options/option.h"

namespace pexin::synthesis {

// A project is a chip unless the options say otherwise, a single source a macro.
enum CompileMode { kMacro, kChip };
Option CompileModeOption(std::string_view section, bool project);

// With `area_default`, everything but "speed" reads as kArea.
enum OptimizeGoal { kSpeed, kArea, kStandard };
Option OptimizeOption(std::string_view section, bool area_default = false);

// High, medium or low effort. Its text is the stored level as a number.
Option OptimizationLevelOption(std::string_view section);

// Auto, fixed, none.
Option PolarityOption(std::string_view section);
// Standard, binary, one hot.
Option EncodeOption(std::string_view section);
// Current, initial, don't care.
Option UstateOption(std::string_view section);

// Numbers. Improvex is always off for the CPLD families.
Option ImprovexOption(std::string_view section);
Option MacroCellsOption(std::string_view section);
Option XbloxOption(std::string_view section);
Option OptKeyOption(std::string_view section);

// Texts.
Option EntityOption(std::string_view section);
Option ArchitectureOption(std::string_view section);

}  // namespace pexin::synthesis
