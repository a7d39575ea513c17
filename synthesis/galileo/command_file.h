#pragma once

#include <string>

#include "synthesis/core/tool_run.h"

namespace pexin::synthesis::galileo {

// One switch on each line. Of a Verilog design `top` holds only the source.
std::string BuildCommandFile(const Job& job, const TopEntity& top, ToolRun::Purpose purpose);

}  // namespace pexin::synthesis::galileo
