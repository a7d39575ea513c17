// ACTMAP, for VHDL on Actel devices. It reads a batch file of its own, which names an initialisation file.
#pragma once

#include "synthesis/core/job.h"

namespace pexin::synthesis {

// The tool runs, and leaves its netlist, in the caller's current directory.
ToolResult ActmapSynthesize(Job& job);
bool ActmapOptions(const OptionsJob& job);

}  // namespace pexin::synthesis
