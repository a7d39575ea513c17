#pragma once

#include <optional>
#include <string>

namespace pexin::project {

// Where the environment keeps its things.
struct SystemPaths {
  std::string module_directory;
  std::optional<std::string> projects_directory;
  std::optional<std::string> library_directory;
  std::optional<std::string> system_library_id;
  std::optional<std::string> system_library_directory;
};

// Read on first use, so that a host can lay out its home after the library was loaded, and again by LIBMAIN.
const SystemPaths& Paths();

}  // namespace pexin::project
