#pragma once

#include <optional>
#include <string>

namespace pexin::schematic {

// The path of the current project's description file.
std::optional<std::string> GetProjectFile();

// The current project's directory, ending in a backslash.
std::optional<std::string> GetProjectDirectory();

}  // namespace pexin::schematic
