// Which generation of the ABEL tools is installed, and where.
#pragma once

#include <optional>
#include <string>

namespace pexin::synthesis {

// The registered tool set that serves the current project type.
enum class AbelToolKind { kNone = -1, kLattice = 2, kXilinx7 = 3 };
AbelToolKind GetAbelToolKind();

// Whether the family is XC7xxx or XC9xxx and a registered tool set serves it.
bool IsCpldAbelInstalled();

// The "Bin" directory as the registry has it.
std::optional<std::string> FindAbelBinDir();

// Whether the tools that the project type needs are there. False after a warning.
bool CheckXabelInstalled();

}  // namespace pexin::synthesis
