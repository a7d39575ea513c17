/*
 * Asks the project manager for the current project file and reads the project's directory from it.
 */
#include "schematic/project_directory.h"

#include "platform/ini.h"
#include "platform/path.h"
#include "shared/project.h"

namespace pexin::schematic {

std::optional<std::string> GetProjectFile() {
  char path[project::kPathSize] = {};
  if (PCM_GET_CURRENT_PDF(path) == 0) return std::nullopt;
  return path;
}

std::optional<std::string> GetProjectDirectory() {
  const std::optional<std::string> file = GetProjectFile();
  const std::string directory = file ? platform::ReadIni(*file, "Project", "Directory", "") : "";
  // No project and no Directory entry end alike, with nothing. Otherwise the caller would get a
  // path made from an empty directory.
  if (directory.empty()) return std::nullopt;
  return platform::WithBackslash(directory);
}

}  // namespace pexin::schematic
