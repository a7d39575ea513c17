#pragma once

#include <string>

#include "synthesis/abel/build_design.h"
#include "synthesis/abel/recipe.h"
#include "synthesis/runner/runner.h"

namespace pexin::synthesis {

// One run of a step, with the codes of its templates expanded.
struct StepCommand {
  Command command;
  Route route = Route::kDirect;
  std::string log;  // The file that the program writes its messages to; empty when there is none.
};

// The words of the template are the arguments. %S, %X and %D may give several; every other code stays inside
// its word, whatever it holds. The program is never taken from the current directory, which is the design's.
StepCommand BuildCommandLine(const Recipe& recipe, const BuildDesign& design, const BuildStep& step,
                             const StepFiles& files);

}  // namespace pexin::synthesis
