// The syntax checks that several tools share.
#pragma once

#include "synthesis/core/job.h"

namespace pexin::synthesis {

// With the environment's own VHDL compiler, whose ".erf" file becomes the job's error file.
ToolResult VhdlCheckSyntax(Job& job);

// Warnings do not fail this check.
ToolResult AbelCheckSyntax(Job& job);

}  // namespace pexin::synthesis
