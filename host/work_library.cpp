#include <string>

#include "host/commands.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/ini.h"
#include "platform/path.h"
#include "platform/text.h"
#include "shared/library.h"
#include "shared/project.h"

namespace pexin::host {
namespace {

// Puts the library first in the search order. Its empty directory marks it as the work library.
bool AddToProject(const char* project_file, int16_t library_id) {
  return platform::UpdateIni(project_file, [id = std::to_string(library_id)](platform::IniDocument& project) {
    std::string order = id;
    for (const std::string_view other : platform::Tokens(project.Get("project", "lib_order").value_or(""))) {
      if (other != id) order.append(" ").append(other);
    }
    return project.Set("libraries", id, "") && project.Set("project", "lib_order", order);
  });
}

}  // namespace

Outcome LayOutWorkLibrary() {
  if (PCM_GET_WORK_LIB_ID() != 0) return Outcome::kDone;
  char project_file[project::kPathSize];
  char project_directory[project::kPathSize];
  char project_name[project::kProjectNameSize];
  if (!PCM_GET_CURRENT_PDF(project_file) || !PCM_GET_PROJECT_DIR(project_directory) ||
      !PCM_GET_PROJECT_NAME(project_name)) {
    return Fail("the current project has no name or no usable directory");
  }
  const std::string directory = platform::JoinPath(project_directory, "lib\\");
  const std::string path = directory + std::string(project_name).substr(0, kLmLibraryNameSize - 1);

  // A library that is there is attached even when it lacks a file, since creating would wipe it. One without
  // its key counter, which is made last, was never finished.
  int16_t id = 0;
  platform::MakeDirectories(directory);
  const bool exists = LM_IS_LIB_COMPLETE(path.c_str()) || platform::FileExists(path + ".ID");
  const LM_STATUS status = exists ? LM_GET_LIB_ID(path.c_str(), &id) : LM_CREATE_LIB(path.c_str(), &id);
  if (status != kLmOk)
    return Fail(platform::Format("cannot make the work library %s (status %d)", path, status));
  return AddToProject(project_file, id) ? Outcome::kDone : Fail("cannot add the work library to the project");
}

}  // namespace pexin::host
