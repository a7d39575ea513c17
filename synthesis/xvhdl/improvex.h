// Improvex, which optimises an XNF netlist in place after the synthesis.
#pragma once

#include "synthesis/core/tool_run.h"

namespace pexin::synthesis::xvhdl {

Command ImprovexCommand(const Design& design);

// Runs in the design's directory. When the pass fails the user may keep the netlist as the synthesis left it.
// kSuccess when a netlist stands; otherwise the run has been ended as a failure, and the netlist is gone.
ToolResult RunImprovex(ToolRun& run, const Command& command);

}  // namespace pexin::synthesis::xvhdl
