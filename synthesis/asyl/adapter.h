// ASYL+, for VHDL on the Xilinx 3000 and 4000 series. It runs a script, which names a list of the sources.
#pragma once

#include "synthesis/core/job.h"

namespace pexin::synthesis {

// Every message in the tool's log fails the run, a warning too.
ToolResult AsylSynthesize(Job& job);
bool AsylOptions(const OptionsJob& job);

}  // namespace pexin::synthesis
