// The options of the ABEL 6 and Synario tools. A section is named after the recipe's step that reads it;
// those of a module have a dot and the name of its source behind that.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "synthesis/core/job.h"
#include "synthesis/options/option.h"

namespace pexin::synthesis {

enum class AbelFlavour { kAbel6, kSynario };

// Where the options of a step for one source are stored. `module` is the source's name without extension.
std::string ModuleSection(std::string_view step, std::string_view module);

// The logic optimiser runs on each module and again on the linked design.
struct OptimizerOptions {
  Option reduction;
  Option collapse;
  Option quine_mccluskey;
  Option sweep;
  Option merge_feedback;
  Option pterm_limit;
};

struct CompilerOptions {
  Option retain_redundant;
  Option arguments;
  Option definitions;
};

struct RegisterOptions {
  Option synthesis;      // ABEL 6
  Option untouched;      // ABEL 6
  Option normalization;  // Synario
};

struct SimulationOptions {
  Option dont_care;
  Option high_impedance;
  Option power_up;
  Option vectors;
  Option watch;
  Option report;
  Option trace;
};

CompilerOptions CompilerOptionsOf(std::string_view module);
OptimizerOptions ModuleOptimizerOptions(std::string_view module);
OptimizerOptions DesignOptimizerOptions(AbelFlavour flavour);
RegisterOptions DesignRegisterOptions();
SimulationOptions SimulationOptionsOf(std::string_view module);

// The options that one call of the sheet edits.
struct AbelOptionSet {
  AbelFlavour flavour = AbelFlavour::kAbel6;
  AbelOptionsMode mode = AbelOptionsMode::kWholeDesign;
  std::string module;

  std::vector<Option> Options() const;

  // Stores the values of Options(), those of the module under each of `modules`, and stamps the sections
  // whose steps must run again. False after a warning.
  bool Save(const OptionValues& values, std::span<const std::string> modules,
            std::string_view option_file) const;
};

// Macro or chip, for the M1 tools.
Option AbelM1CompileOption(bool whole_design);

}  // namespace pexin::synthesis
