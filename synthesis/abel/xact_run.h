#pragma once

#include "synthesis/core/job.h"

namespace pexin::synthesis {

// Compiles with the XACT programs: "abl7000.bat" for the CPLD families, else "abl2xnf.exe". Of a project they
// get only the first source.
ToolResult CompileXabelXact(Job& job);

}  // namespace pexin::synthesis
