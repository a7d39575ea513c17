// The option sheets of the ABEL tools. Each tells whether the user confirmed the options.
#pragma once

#include "synthesis/core/job.h"

namespace pexin::synthesis {

// For the XACT programs.
bool EditXabelOptions(const OptionsJob& job);
// For XILINX7 and EXPRESS projects.
bool EditAbelM1Options(const OptionsJob& job);
// For Synario in a LATTICE project, and for ABEL 6 in any other.
bool EditAbel6Options(const OptionsJob& job);

}  // namespace pexin::synthesis
