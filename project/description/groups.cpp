// The project's libraries, and operations on whole groups.

#include "platform/ini.h"
#include "project/buffers.h"
#include "project/description/project_file.h"
#include "project/description/tables.h"

namespace pexin::project {
namespace {

constexpr size_t kLongestCopiedValue = 127;

int16_t LibraryId(std::string_view text) { return static_cast<int16_t>(platform::LeadingInteger(text)); }

bool FillLibraryOrder(const ProjectFile& project, std::span<int16_t> ids) {
  const auto order = project.Get(kKeyLibOrder);
  if (!order) return false;
  const std::vector<std::string_view> tokens = platform::Tokens(*order, " ");
  const size_t count = std::min(tokens.size(), ids.size());
  std::ranges::transform(std::span(tokens).first(count), ids.begin(), LibraryId);
  if (count < ids.size()) ids[count] = 0;
  return true;
}

int16_t WorkLibraryId(const ProjectFile& project) {
  const std::string_view section = NameOf(kGroupLibraries);
  for (const std::string& key : project.Keys(section)) {
    if (project.Get(section, key) == "") return LibraryId(key);
  }
  return 0;
}

// A project without a name fails, but still gives the directory of its work library.
bool FillWorkLibraryName(const ProjectFile& project, char* out) {
  ClearedBuffer(out, kPathSize);
  const auto directory = project.ProjectDirectory();
  const auto name = project.Get(kKeyName);
  return directory && FillPath(*directory + "lib\\" + name.value_or(""), out) && name;
}

// Those of the keys that the file has.
template <typename Keys>
std::vector<platform::IniEntry> ReadEntries(const ProjectFile& file, std::string_view section,
                                            const Keys& keys) {
  std::vector<platform::IniEntry> entries;
  for (const std::string_view key : keys) {
    if (const auto value = file.Get(section, key)) {
      entries.push_back({std::string(key), value->substr(0, kLongestCopiedValue)});
    }
  }
  return entries;
}

// All or none.
bool WriteEntries(const char* pdf, std::string_view section, std::span<const platform::IniEntry> entries) {
  const auto file = ProjectFile::Named(pdf);
  return file && platform::UpdateIni(file->path(), [&](platform::IniDocument& document) {
           return std::ranges::all_of(entries, [&](const platform::IniEntry& entry) {
             return document.Set(section, entry.key, entry.value);
           });
         });
}

}  // namespace

extern "C" {

int32_t GET_LIBNO(const char* pdf) {
  return WithProject<int32_t>(
      pdf, -1, [](const ProjectFile& project) { return project.Keys(NameOf(kGroupLibraries)).size(); });
}

int32_t PCM_GET_LIBNO() { return GET_LIBNO(nullptr); }

int32_t GET_LIB_ORDER(int16_t* ids, int32_t capacity, const char* pdf) {
  if (!ids || capacity < 0) return -1;
  if (capacity == 0) return 0;
  // Callers find the end of a shorter list by its 0 entry, not by the answer.
  return WithProject<int32_t>(pdf, -1, [&](const ProjectFile& project) {
    return FillLibraryOrder(project, std::span(ids, capacity)) ? capacity : -1;
  });
}

int16_t GET_WORK_LIB_ID(const char* pdf) { return WithProject(pdf, 0, WorkLibraryId); }

int16_t PCM_GET_WORK_LIB_ID() { return GET_WORK_LIB_ID(nullptr); }

int16_t GET_WORK_LIB_NAME(const char* pdf, char* out) {
  return WithProject(pdf, 0, [&](const ProjectFile& project) { return FillWorkLibraryName(project, out); });
}

int16_t CLEAR_GROUP(int16_t group, const char* pdf) {
  const auto section = FindGroup(group);
  if (!section) return 0;
  return WithProject(pdf, 0, [&](const ProjectFile& project) {
    return project.RemoveAll(*section, project.Keys(*section));
  });
}

int16_t PCM_CLEAR_GROUP(int16_t group) { return CLEAR_GROUP(group, nullptr); }

int16_t COPY_GROUP(int16_t group, const char* destination, const char* source) {
  const auto section = FindGroup(group);
  if (!section || !destination || !source) return 0;
  return WithProject(source, 0, [&](const ProjectFile& from) {
    const auto entries = ReadEntries(from, *section, from.Keys(*section));
    return entries.empty() || WriteEntries(destination, *section, entries);
  });
}

int16_t PCM_COPY_CONFIG_GROUP(int16_t group, const char* destination, const char* source) {
  const auto section = FindGroup(group);
  if (!section) return 0;
  return WithProject(source, 0, [&](const ProjectFile& from) {
    const auto entries = ReadEntries(from, *section, SettingsOf(group));
    return !entries.empty() && WriteEntries(destination, *section, entries);
  });
}

}  // extern "C"

}  // namespace pexin::project
