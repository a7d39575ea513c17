/*
 * Lays out a home: settings in INI files, a project with its directory, the work library and the
 * global tables. The settings come first, because the paths of the project are read back from
 * them; a value that the user has changed thus counts over the defaults here. LayOutHome does the
 * work before the chosen command runs, and Init only prints where things lie.
 */
#include <fcntl.h>
#include <sys/file.h>

#include <initializer_list>

#include "host/commands.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/ini.h"
#include "platform/module.h"
#include "platform/path.h"
#include "shared/library.h"

namespace pexin::host {
namespace {

constexpr std::string_view kProductIni = "pexin.ini";
constexpr std::string_view kProjectsDirectory = "C:\\PEXIN\\PROJECTS";
constexpr std::string_view kLibraryDirectory = "C:\\PEXIN\\LIBDIR";
// The library manager looks for its global tables in LIBDIR below this.
constexpr std::string_view kGlobalTablesRoot = "C:\\PEXIN";
constexpr std::string_view kProjectName = "demo";

// Adds the keys that the section lacks.
bool AddKeys(std::string_view file, std::string_view section,
             std::initializer_list<platform::IniEntry> keys) {
  return platform::UpdateIni(file, [&](platform::IniDocument& document) {
    for (const auto& [key, value] : keys) {
      // A key that is there keeps its value, so running this at each start undoes no setting of
      // the user.
      if (!document.Get(section, key) && !document.Set(section, key, value)) return false;
    }
    return true;
  });
}

// Makes the directory that a key names.
bool MakeNamedDirectory(std::string_view file, std::string_view section, std::string_view key) {
  return static_cast<bool>(platform::MakeDirectories(platform::ReadIni(file, section, key, "")));
}

std::string ProjectsDirectory() { return platform::ReadIni(kProductIni, "Paths", "PROJECTS", ""); }

std::string ProjectFile() { return platform::JoinPath(ProjectsDirectory(), "current.pdf"); }

// The order matters: && stops at the first failure, and in a fresh home ProjectsDirectory() is
// empty until the first AddKeys has written PROJECTS.
bool LayOutSettings() {
  return AddKeys(kProductIni, "Paths",
                 {{"PROJECTS", std::string(kProjectsDirectory)},
                  {"LIBDIR", std::string(kLibraryDirectory)},
                  {"LIBID", std::string(kGlobalTablesRoot)},
                  {"EXE", platform::SystemDirectory()}}) &&
         MakeNamedDirectory(kProductIni, "Paths", "PROJECTS") &&
         MakeNamedDirectory(kProductIni, "Paths", "LIBDIR") &&
         // SYNDRIVE finds the project through this file when it updates a macro.
         AddKeys("KAVRO.INI", "Paths", {{"PROJECTS", ProjectsDirectory()}});
}

// Must follow LayOutSettings, since the project file itself lies in the projects directory.
bool LayOutProject() {
  return AddKeys(ProjectFile(), "project",
                 {{"name", std::string(kProjectName)},
                  {"directory", platform::JoinPath(ProjectsDirectory(), kProjectName)}}) &&
         MakeNamedDirectory(ProjectFile(), "project", "directory");
}

}  // namespace

Outcome LayOutHome() {
  if (!LayOutSettings() || !LayOutProject()) {
    return Fail(platform::Format("cannot lay out the home directory %s", platform::HostHomeDirectory()));
  }
  // Hosts that start together in a fresh home must not both make the work library.
  const platform::Descriptor home(open(platform::HostHomeDirectory().c_str(), O_RDONLY | O_CLOEXEC));
  // Waits while another host holds the lock. The lock belongs to the open descriptor, so `home`
  // has to stay in scope until the library and the tables are laid out; a host that waited then
  // finds them made.
  flock(home.get(), LOCK_EX);
  B_BTRVINIT(0);
  const Outcome work_library = LayOutWorkLibrary();
  return work_library == Outcome::kDone ? LayOutGlobalTables() : work_library;
}

Outcome Init() {
  PrintResult("Home:    " + platform::HostHomeDirectory());
  PrintResult(
      "Project: " +
      platform::ToHostPath(platform::ReadIni(ProjectFile(), "project", "directory", "")).value_or(""));
  return Outcome::kDone;
}

}  // namespace pexin::host
