/*
 * Builds the project and libraries that the tests work on, through the library's own calls and the
 * project's ini file. StartWithWorkLibrary has to come first, as it starts the session that the
 * other functions use. A failing step throws, since a half-built setup would make later results
 * meaningless.
 */
#include "library/tests/library_setup.h"

#include <stdexcept>

#include "platform/ini.h"
#include "platform/path.h"
#include "platform/system.h"
#include "shared/library.h"
#include "testing/scratch_home.h"

namespace pexin::testing {
namespace {

void Require(bool done, const std::string& what) {
  if (!done) throw std::runtime_error("cannot " + what);
}

void AddToProject(int16_t library_id, std::string_view directory) {
  const std::string id = std::to_string(library_id);
  // The order is one line of ids with spaces between them: "1001" and then 12 give "1001 12".
  const std::string order = platform::ReadIni(kProjectFile, "project", "lib_order", "");
  Require(platform::WriteIni(kProjectFile, "libraries", id, directory) &&
              platform::WriteIni(kProjectFile, "project", "lib_order", order.empty() ? id : order + " " + id),
          "add library " + id + " to the project");
}

}  // namespace

int16_t StartWithWorkLibrary() {
  LayOutProject();
  // Written before the session starts, which reads it.
  Require(platform::WriteIni(kProductIni, "Paths", "LIBID", "C:\\PEXIN"), "write the product ini");
  B_BTRVINIT(0);
  const int16_t id = CreateLibrary(kWorkLibrary);
  // The work library is entered with an empty directory, others with their own.
  AddToProject(id, "");
  return id;
}

int16_t CreateLibrary(const std::string& path) {
  int16_t id = 0;
  Require(
      platform::MakeDirectories(platform::DirectoryPart(path)) && LM_CREATE_LIB(path.c_str(), &id) == kLmOk,
      "create " + path);
  return id;
}

void AddToProject(int16_t library_id) {
  char path[kLmPathSize] = {};
  Require(LM_GET_LIB_NAME(library_id, path) == kLmOk, "find library " + std::to_string(library_id));
  AddToProject(library_id, platform::DirectoryPart(path));
}

void RestartSession() {
  // The session is stopped under its own task name and again as PCM, then started under the first
  // name, so that callers notice no change.
  const std::string task = platform::TaskName();
  B_BTRVSTOP();
  platform::SetTaskName("PCM");
  B_BTRVSTOP();
  platform::SetTaskName(task);
  B_BTRVINIT(0);
}

}  // namespace pexin::testing
