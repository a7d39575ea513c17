// Synplify, for VHDL and Verilog. It runs a project script and leaves a report, which alone decides the
// result.
#pragma once

#include "synthesis/core/job.h"

namespace pexin::synthesis {

// kUserBreak, with nothing done, for any other language.
ToolResult SynplifySynthesize(Job& job);
// False also after OK, as hosts have always been told.
bool SynplifyOptions(const OptionsJob& job);

}  // namespace pexin::synthesis
