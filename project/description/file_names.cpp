// The names of a project's directory and files.

#include "platform/path.h"
#include "project/buffers.h"
#include "project/description/project_file.h"
#include "project/description/tables.h"

namespace pexin::project {
namespace {

// The body of an export that fills `out` with a name, and leaves it empty when there is none.
template <typename Name>
int16_t GetName(const char* pdf, char* out, Name name) {
  ClearedBuffer(out, kPathSize);
  return WithProject(pdf, 0, [&](const ProjectFile& project) { return FillPath(name(project), out); });
}

// A value with a drive and a directory stands for itself; any other lies below the project directory.
std::optional<std::string> FileNamedBy(const ProjectFile& project, std::string_view value,
                                       std::string_view default_extension) {
  if (value.empty()) return std::nullopt;
  const platform::PathParts parts = platform::SplitPath(value);
  std::string name = WithDefaultExtension(value, default_extension);
  if (!parts.drive.empty() && !parts.directory.empty()) return name;
  const auto directory = project.ProjectDirectory();
  if (!directory) return std::nullopt;
  return *directory + name;
}

// Only a file whose full name GET_FULL_FILENAME can give back is added.
bool AddResource(const ProjectFile& project, std::string_view section, std::string_view path) {
  const platform::PathParts parts = platform::SplitPath(path);
  const auto project_directory = project.ProjectDirectory();
  if (parts.stem.empty() || !project_directory) return false;
  const std::string directory = platform::ToUpper(platform::WithBackslash(platform::DirectoryPart(path)));
  const bool in_project = platform::EqualsNoCase(directory, *project_directory);
  const std::string full_name = WithDefaultExtension(
      (in_project ? *project_directory : directory) + std::string(parts.stem), parts.extension);
  if (full_name.size() >= kPathSize) return false;
  return project.Set(section, parts.stem, in_project ? "" : directory);
}

}  // namespace

extern "C" {

int16_t GET_PROJECT_DIR(char* out, const char* pdf) {
  return GetName(pdf, out, [](const ProjectFile& project) { return project.ProjectDirectory(); });
}

int16_t PCM_GET_PROJECT_DIR(char* out) { return GET_PROJECT_DIR(out, nullptr); }

int16_t PCM_GET_PROJECT_NAME(char* out) {
  return GET_PROJECT_PARAM(kKeyName, out, kProjectNameSize, nullptr);
}

int16_t GET_FULL_FILENAME(const char* section, const char* key, const char* extension, char* out,
                          const char* pdf) {
  if (!section || !key) return 0;
  return GetName(pdf, out, [&](const ProjectFile& project) {
    auto path = project.MemberPath(section, key);
    if (path) path = WithDefaultExtension(*path, platform::TextOf(extension));
    return path;
  });
}

int16_t PCM_GET_FULL_FILENAME(const char* section, const char* key, const char* extension, char* out) {
  return GET_FULL_FILENAME(section, key, extension, out, nullptr);
}

int16_t GET_FROM_PROJECT_GROUP_FILENAME(char* out, int16_t key, int16_t extension, const char* pdf) {
  return GetName(pdf, out, [&](const ProjectFile& project) -> std::optional<std::string> {
    const auto key_name = FindProjectKey(key);
    const auto default_extension = FindExtension(extension);
    if (!key_name || !default_extension) return std::nullopt;
    return FileNamedBy(project, project.Get(NameOf(kGroupProject), *key_name).value_or(""),
                       *default_extension);
  });
}

int16_t PCM_GET_CONTENTS_FILENAME(char* out) {
  return GET_FROM_PROJECT_GROUP_FILENAME(out, kKeyContents, kExtensionContents, nullptr);
}

int16_t PCM_GET_NETLIST_FILENAME(char* out) {
  return GET_FROM_PROJECT_GROUP_FILENAME(out, kKeyNetlist, kExtensionNetlist, nullptr);
}

int16_t PCM_ADD_RESOURCE(const char* section, const char* path) {
  if (!section || !path) return 0;
  return WithProject(nullptr, 0,
                     [&](const ProjectFile& project) { return AddResource(project, section, path); });
}

}  // extern "C"

}  // namespace pexin::project
