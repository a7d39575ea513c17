// The ABEL tools, XABEL and Synario. The project's type and device family decide between two generations: the
// XACT programs, and the registered tool sets that are driven by a recipe.
#pragma once

#include "synthesis/core/job.h"

namespace pexin::synthesis {

// Never kWarnings: warnings reach the error list but do not change the result.
ToolResult CompileAbel(Job& job);
bool EditAbelOptions(const OptionsJob& job);

}  // namespace pexin::synthesis
