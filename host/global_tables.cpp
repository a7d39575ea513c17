/*
 * Creates the library manager's global tables in LIBDIR below a root directory. It walks a list of
 * file names and creating functions and skips each file that exists, so a repeated run only fills
 * gaps. The first failure stops the walk, and the tables after it are tried at the next run.
 */
#include <string>

#include "host/commands.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "shared/library.h"
#include "shared/project.h"

namespace pexin::host {
namespace {

struct Table {
  const char* name;
  LM_STATUS (*create)(const char*);
  bool takes_directory;  // else the file's path
};

// A creator that takes only the directory settles the file's name itself, so the name here must
// match that one, or the existence check would miss the file.
constexpr Table kTables[] = {
    {"synonyms.dat", LM_CREATE_SYN_FILE, true},
    {"techman.dat", LM_CREATE_TECHMAN_FILE, true},
    {"package.dat", LM_CREATE_PACKAGE_FILE, false},
};

}  // namespace

Outcome LayOutGlobalTables() {
  // A setting that names no directory is reported by the calls that need the tables.
  char root[project::kPathSize];
  if (!PCM_GET_PEXIN_LIBID(root) || !platform::DirectoryExists(root)) return Outcome::kDone;

  const std::string directory = platform::JoinPath(root, "LIBDIR");
  platform::MakeDirectories(directory);
  for (const Table& table : kTables) {
    const std::string path = platform::JoinPath(directory, table.name);
    if (platform::FileExists(path)) continue;
    const LM_STATUS status = table.create((table.takes_directory ? directory : path).c_str());
    if (status != kLmOk) return Fail(platform::Format("cannot make the table %s (status %d)", path, status));
  }
  return Outcome::kDone;
}

}  // namespace pexin::host
