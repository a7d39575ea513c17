/*
 * Reads and changes the sections and keys of one project file, and works out the directories its
 * entries refer to. An object holds nothing but the path: each read or write goes back to the file
 * through the platform's INI functions, so no loaded copy can grow stale. The project key and
 * integer reads are built on the plain Get, and MemberPath falls back on ProjectDirectory. A
 * missing entry comes back as an empty optional, which is different from an entry whose value is
 * empty.
 */
#include "project/description/project_file.h"

#include <algorithm>

#include "platform/ini.h"
#include "platform/path.h"
#include "platform/text.h"
#include "project/description/tables.h"
#include "project/system_paths.h"

namespace pexin::project {

std::optional<ProjectFile> ProjectFile::Named(const char* pdf) {
  if (pdf) return ProjectFile(pdf);
  const auto& projects = Paths().projects_directory;
  if (!projects) return std::nullopt;
  // The name is joined on directly, so the projects directory must already end in a separator.
  return ProjectFile(*projects + "current.pdf");
}

std::optional<std::string> ProjectFile::Get(std::string_view section, std::string_view key) const {
  return platform::ReadIni(path_, section, key);
}

std::optional<std::string> ProjectFile::Get(ProjectKey key) const {
  return Get(NameOf(kGroupProject), NameOf(key));
}

std::optional<int32_t> ProjectFile::GetInteger(std::string_view section, std::string_view key) const {
  const auto value = Get(section, key);
  if (!value || *value == "xyz") return std::nullopt;  // the environment's word for "no number"
  return platform::LeadingInteger(*value);
}

std::vector<std::string> ProjectFile::Keys(std::string_view section) const {
  std::vector<std::string> keys = platform::ReadIniKeys(path_, section);
  // Cuts the list at the first empty name: "a", "", "b" becomes just "a". Without an empty name,
  // find gives the end and nothing is erased.
  keys.erase(std::ranges::find(keys, ""), keys.end());
  return keys;
}

bool ProjectFile::Set(std::string_view section, std::string_view key, std::string_view value) const {
  // A key without a name would end every key list that holds it, and hide the keys behind it.
  if (platform::Trim(key).empty()) return false;
  return platform::WriteIni(path_, section, key, value);
}

bool ProjectFile::Remove(std::string_view section, std::string_view key) const {
  return platform::RemoveIniKey(path_, section, key);
}

bool ProjectFile::RemoveAll(std::string_view section, std::span<const std::string> keys) const {
  // An empty key list succeeds without opening the file. Otherwise all removals happen on one
  // document inside a single update.
  return keys.empty() || platform::UpdateIni(path_, [&](platform::IniDocument& document) {
           for (const std::string& key : keys) document.Remove(section, key);
           return true;
         });
}

std::optional<std::string> ProjectFile::ProjectDirectory() const {
  const auto directory = Get(kKeyDirectory);
  if (!directory) return std::nullopt;
  return platform::WithBackslash(*directory);
}

std::optional<std::string> ProjectFile::MemberPath(std::string_view section, std::string_view key) const {
  auto directory = Get(section, key);
  // An entry with an empty value means the project's own directory. A key that is not in the
  // section has no path at all, even when the project has a directory.
  if (directory && directory->empty()) directory = ProjectDirectory();
  if (!directory) return std::nullopt;
  return platform::WithBackslash(*directory).append(key);
}

std::string WithDefaultExtension(std::string_view path, std::string_view extension) {
  return std::string(path).append(platform::SplitPath(path).extension.empty() ? extension : "");
}

}  // namespace pexin::project
