#include "project/system_paths.h"

#include "platform/drives.h"
#include "platform/export_guard.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/module.h"
#include "platform/path.h"
#include "project/buffers.h"
#include "shared/blobkeep.h"

namespace pexin::project {
namespace {

using platform::Guard;

// Callers append file names to our directories in buffers of kPathSize bytes.
constexpr size_t kLongestModuleDirectory = kPathSize - 48;

std::optional<SystemPaths> loaded_paths;

// Both end in a backslash.
std::optional<std::string> ParentOf(std::string_view directory) {
  const std::string_view parent = platform::DirectoryPart(directory.substr(0, directory.size() - 1));
  if (!parent.ends_with('\\')) return std::nullopt;
  return std::string(parent);
}

// An installation that lies too deep for the callers' buffers is reached through a drive of its own.
std::string ModuleDirectory() {
  const std::string file = platform::ModuleFileName(&loaded_paths);
  // A library that was loaded by a relative path loses its name when the current directory changes.
  std::string directory =
      platform::FileExists(file) ? std::string(platform::DirectoryPart(file)) : platform::SystemDirectory();
  const auto root = ParentOf(directory);
  if (directory.size() <= kLongestModuleDirectory || !root) return directory;
  return platform::AssignDrive(*root).value_or(*root) + directory.substr(root->size());
}

std::optional<std::string> ConfiguredPath(std::string_view key) {
  char ini[kIniPathSize];
  if (!GET_PXN_INI_FILENAME(ini, 0)) return std::nullopt;
  const std::string value = platform::ReadIni(ini, "Paths", key, "");
  if (value.empty()) return std::nullopt;
  return platform::WithBackslash(value);
}

std::optional<std::string> DerivedSystemLibraryDirectory(const SystemPaths& paths) {
  const std::string module = platform::ToLower(paths.module_directory);
  // The first "exe" counts, even inside a longer word.
  if (const size_t exe = module.find("exe"); exe != std::string::npos) {
    std::string beside = module.substr(0, exe) + "syslib\\";
    if (BLOBKEEP_DIRECTORY_EXISTS(beside.c_str())) return beside;
  }
  if (!paths.projects_directory) return std::nullopt;
  return *paths.projects_directory + "lib";
}

SystemPaths INIT_SYSTEM_PATHS() {
  SystemPaths paths{
      .module_directory = ModuleDirectory(),
      .projects_directory = ConfiguredPath("PROJECTS"),
      .library_directory = ConfiguredPath("LIBDIR"),
      .system_library_id = ConfiguredPath("LIBID"),  // no path, but callers expect its backslash
      .system_library_directory = ConfiguredPath("SYSLIB"),
  };
  if (!paths.system_library_directory) paths.system_library_directory = DerivedSystemLibraryDirectory(paths);
  return paths;
}

std::optional<std::string> ConfigDirectory() {
  const auto root = ParentOf(Paths().module_directory);
  if (!root) return std::nullopt;
  return *root + "config\\";
}

int16_t GetPath(std::optional<std::string> SystemPaths::*item, char* out) {
  return Guard<int16_t>(0, [&] { return FillPath(Paths().*item, out); });
}

}  // namespace

const SystemPaths& Paths() {
  if (!loaded_paths) loaded_paths = INIT_SYSTEM_PATHS();
  return *loaded_paths;
}

extern "C" {

int16_t LIBMAIN(uint16_t /*instance*/, uint16_t /*data_segment*/, uint16_t /*heap_size*/,
                const char* /*command_line*/) {
  return Guard<int16_t>(0, [] {
    loaded_paths = INIT_SYSTEM_PATHS();
    return 1;
  });
}

int16_t WEP(int16_t /*exit_code*/) { return 1; }

int16_t PCM_GET_PEXIN_PATH(char* out) {
  return Guard<int16_t>(0, [&] { return FillPath(Paths().module_directory, out); });
}

int16_t PCM_GET_PEXIN_PDF(char* out) { return GetPath(&SystemPaths::projects_directory, out); }
int16_t PCM_GET_PEXIN_LIBDIR(char* out) { return GetPath(&SystemPaths::library_directory, out); }
int16_t PCM_GET_PEXIN_LIBID(char* out) { return GetPath(&SystemPaths::system_library_id, out); }
int16_t PCM_GET_SYSLIB_PATH(char* out) { return GetPath(&SystemPaths::system_library_directory, out); }

int16_t PCM_GET_CONFIG_PATH(char* out) {
  return Guard<int16_t>(0, [&] { return FillPath(ConfigDirectory(), out); });
}

}  // extern "C"

}  // namespace pexin::project
