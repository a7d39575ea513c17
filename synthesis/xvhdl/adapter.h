// XVHDL and Metamor: two programs of one family, which take all their options from a parameter file.
#pragma once

#include <string_view>

#include "synthesis/core/job.h"

namespace pexin::synthesis {

ToolResult RunVhdlCompiler(Job& job);
ToolResult MetamorCheckSyntax(Job& job);
bool EditMetamorOptions(const OptionsJob& job);

// In XILINX7, EXPRESS and ALTERA projects a VHDL design also needs an EDIF netlist that can go into a macro.
// This makes it from the chip netlist that the job's tool wrote: by a copy, or, when that uses vendor
// modules, by a second run that leaves them unresolved. Failures are reported to the user only.
void SynthesizeMacroNetlist(Job job);

// Whether an EDIF netlist has such modules.
bool HasLogiBloxProperty(std::string_view edif);
bool HasLpmTypeProperty(std::string_view edif);

}  // namespace pexin::synthesis
