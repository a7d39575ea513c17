#include "library/core/project_paths.h"

#include "library/core/descriptor.h"
#include "library/core/dos_file.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "shared/project.h"

namespace pexin::library {
namespace {

constexpr char kLibrariesGroup[] = "libraries";

std::optional<std::string> Ask(int16_t (*getter)(char*)) {
  char text[kLmPathSize] = {};
  return getter(text) ? std::optional<std::string>(text) : std::nullopt;
}

}  // namespace

std::string CurrentProjectFile() {
  return Ask(PCM_GET_CURRENT_PDF).value_or(R"(c:\quorin\projects\current.pdf)");
}

bool Is_Project_Library(int16_t id) {
  constexpr std::string_view kAbsent = "*.*";
  return platform::ReadIni(CurrentProjectFile(), kLibrariesGroup, std::to_string(id), kAbsent) != kAbsent;
}

Status Project_Lib_Keys(std::vector<std::string>& keys) {
  const std::optional<std::string> file = Ask(PCM_GET_CURRENT_PDF);
  if (!file) return Lm_Error(Status::NoProjectFile);
  if (!File_Exists(*file)) return Lm_Error(Status::FileMissing, *file);
  keys = platform::ReadIniKeys(*file, kLibrariesGroup);
  return keys.empty() ? Status::NoLibraryGroup : Status::Ok;
}

std::string Get_Project_Lib_Path() {
  const std::string name = Ask(PCM_GET_PROJECT_NAME).value_or("").substr(0, kLmLibraryNameSize - 1);
  return platform::ToUpper(Ask(PCM_GET_PROJECT_DIR).value_or("")) + "lib\\" + platform::ToUpper(name);
}

std::optional<std::string> ProjectDirectoryOf(std::string_view library_directory) {
  if (library_directory.empty()) return std::nullopt;
  library_directory.remove_suffix(1);
  const std::string_view above = DirectoryOf(library_directory);
  return above.empty() ? std::nullopt : std::optional<std::string>(above);
}

Status Get_Lib_Data_Path(std::string_view name, std::string& path) {
  if (const std::optional<std::string> directory = Ask(PCM_GET_PEXIN_LIBID)) {
    // The value comes with a closing backslash, and is a directory only when it has another.
    if (directory->find('\\') + 1 >= directory->size()) return Lm_Error(Status::BadLibId);
    path = *directory + std::string(name);
    return Status::Ok;
  }
  const std::optional<std::string> programs = Ask(PCM_GET_PEXIN_PATH);
  if (!programs) return Lm_Error(Status::NoSystemPath);
  const std::optional<std::string> root = ProjectDirectoryOf(*programs);
  if (!root) return Lm_Error(Status::BadSystemPath);
  path = *root + std::string(name);
  return Status::Ok;
}

}  // namespace pexin::library
