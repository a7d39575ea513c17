// Galileo (Exemplar), for VHDL and Verilog. It takes its options from a command file.
#pragma once

#include "synthesis/core/job.h"

namespace pexin::synthesis {

ToolResult ExemplarSynthesize(Job& job);
// A run of the tool without any pass. It deletes the design's netlist.
ToolResult ExemplarCheckSyntax(Job& job);
// The environment's own checker knows only VHDL; other sources get the tool's check.
ToolResult ExemplarCheckInternally(Job& job);
bool ExemplarOptions(const OptionsJob& job);

}  // namespace pexin::synthesis
