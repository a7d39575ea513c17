// Files get deleted or moved behind the environment's back; these checks drop their entries.

#include <algorithm>

#include "platform/path.h"
#include "platform/text.h"
#include "project/description/project_file.h"
#include "project/description/tables.h"
#include "shared/blobkeep.h"

namespace pexin::project {
namespace {

// Pairs a section of the project file with the extension its files carry. The leading dot belongs
// to the extension, because IsGone appends it to a path as it stands.
struct FileGroup {
  Group group;
  std::string_view extension;
};

// These two have names of their own because GroupOfWorkFile chooses between them by a stored type
// as well as by extension.
constexpr FileGroup kHdlSources{kGroupVhdlSources, ".hdl"};
constexpr FileGroup kScriptSources{kGroupScrSources, ".scr"};

constexpr FileGroup kSourceFiles[] = {kHdlSources, kScriptSources};
constexpr FileGroup kSchematicFiles[] = {{kGroupSheets, ".sch"}, {kGroupScMacros, ".msc"}};
constexpr FileGroup kSimulatorFiles[] = {
    {kGroupTimings, ".tve"},     {kGroupDesigns, ".des"},     {kGroupAsciiTimings, ".asc"},
    {kGroupMemContents, ".hex"}, {kGroupPldContents, ".jed"}, {kGroupSimMacros, ".cmd"},
};

// Kinds of check. Those between the schematic's and the sources' cover nothing.
constexpr int16_t kSimulatorKind = 1;
constexpr int16_t kSchematicKind = 2;
constexpr int16_t kFirstSourceKind = 6;
constexpr int16_t kLastKind = 9;

constexpr std::string_view kWorkFileKey = "vds_work_file";
constexpr std::string_view kWorkFileTypeKey = "vds_work_file_type";
constexpr int32_t kScriptWorkFileType = 1;

bool HasProjectDirectory(const ProjectFile& project) {
  auto directory = project.ProjectDirectory();
  if (!directory) return false;
  // ProjectDirectory ends its answer with a backslash, which comes off again here, so "C:\work\"
  // is looked up as "C:\work".
  directory->pop_back();
  return BLOBKEEP_DIRECTORY_EXISTS(directory->c_str());
}

// An entry whose file cannot be named is not known to be gone.
bool IsGone(const ProjectFile& project, std::string_view section, const std::string& key,
            std::string_view extension) {
  const platform::PathParts parts = platform::SplitPath(key);
  // A key with both a drive and a directory, such as "C:\lib\adder", is the path itself. For other
  // keys MemberPath puts a directory in front: the one stored as the entry's value, or the
  // project's own when that value is empty.
  const bool key_is_path = !parts.drive.empty() && !parts.directory.empty();
  const auto path = key_is_path ? key : project.MemberPath(section, key);
  if (!path) return false;
  // A dot in a key may begin the file's own extension, or belong to a name such as "top.v2.sch".
  if (!parts.extension.empty() && BLOBKEEP_FILE_EXISTS(path->c_str())) return false;
  // Key "top" in the sheets group is looked for as "top.sch". Key "top.v2" gets here only after
  // "top.v2" itself was not found, and is then tried as "top.v2.sch".
  return !BLOBKEEP_FILE_EXISTS((*path + std::string(extension)).c_str());
}

// Starts from all keys, strikes out those whose files are still there and hands the rest to
// RemoveAll. The project file is thus updated once for the whole section, and not at all when
// nothing is missing.
void DropMissingFiles(const ProjectFile& project, std::string_view section, std::string_view extension) {
  std::vector<std::string> gone = project.Keys(section);
  std::erase_if(gone, [&](const std::string& key) { return !IsGone(project, section, key, extension); });
  project.RemoveAll(section, gone);
}

void DropMissingFiles(const ProjectFile& project, std::span<const FileGroup> groups) {
  for (const FileGroup& files : groups) DropMissingFiles(project, NameOf(files.group), files.extension);
}

// A stored type decides alone: 1 means scripts and any other number HDL sources, whatever the
// extension says. Without a number the extension chooses, ignoring case. If it fits neither kind
// there is no group, and the caller leaves the work file entry alone.
std::optional<FileGroup> GroupOfWorkFile(const ProjectFile& project, std::string_view extension) {
  if (const auto type = project.GetInteger(NameOf(kGroupVdsConfig), kWorkFileTypeKey)) {
    return *type == kScriptWorkFileType ? kScriptSources : kHdlSources;
  }
  for (const FileGroup& sources : kSourceFiles) {
    if (platform::EqualsNoCase(extension, sources.extension)) return sources;
  }
  return std::nullopt;
}

// The source editor's work file must be one of the project's sources.
void DropUnlistedWorkFile(const ProjectFile& project) {
  const auto work_file = project.Get(NameOf(kGroupVdsConfig), kWorkFileKey);
  if (!work_file) return;
  const platform::PathParts parts = platform::SplitPath(*work_file);
  const auto sources = GroupOfWorkFile(project, parts.extension);
  if (!sources) return;

  // Source keys are compared without their usual extension, so "C:\work\top.hdl" is sought as
  // "top". With another extension the whole name counts: "top.v2" stays "top.v2".
  const std::string_view name = platform::EqualsNoCase(parts.extension, sources->extension)
                                    ? parts.stem
                                    : platform::NamePart(*work_file);
  const auto is_work_file = [&](const std::string& key) { return platform::EqualsNoCase(key, name); };
  if (std::ranges::none_of(project.Keys(NameOf(sources->group)), is_work_file)) {
    project.Remove(NameOf(kGroupVdsConfig), kWorkFileKey);
  }
}

void RunChecks(const ProjectFile& project, int16_t kind) {
  const bool all = kind < kSimulatorKind || kind > kLastKind;
  // Kinds 6 to 9 all run the same source checks. A kind outside 1 to 9, such as 0 or 10, runs
  // every check, while 2 runs the schematic's alone.
  if (all || kind >= kFirstSourceKind) {
    DropMissingFiles(project, kSourceFiles);
    // Must follow the removal of missing sources: a work file whose source entry was dropped a
    // moment ago is then found unlisted and goes too.
    DropUnlistedWorkFile(project);
  }
  if (all || kind == kSchematicKind) DropMissingFiles(project, kSchematicFiles);
  if (all || kind == kSimulatorKind) DropMissingFiles(project, kSimulatorFiles);
}

// The answer that goes with the error.
int16_t Report(int16_t code, int16_t* error) {
  if (error) *error = code;
  // Gives 1 for code 0 and 0 for any other code.
  return code == 0;
}

}  // namespace

extern "C" {

int16_t CHECK_PROJECT_DIR(const char* pdf) { return WithProject(pdf, 0, HasProjectDirectory); }

// Checks a single group with the caller's extension, which is appended unchanged. An unknown group
// number or a project that cannot be named leaves everything as it is, and the answer is still
// success.
int16_t CHECK_RESOURCES(const char* pdf, int16_t group, const char* extension, int16_t* error) {
  platform::Guard([&] {
    const auto project = ProjectFile::Named(pdf);
    const auto section = FindGroup(group);
    if (project && section) DropMissingFiles(*project, *section, platform::TextOf(extension));
  });
  return Report(0, error);
}

int16_t PCM_CHECK_PROJECT_INTEGRITY(const char* pdf, int16_t kind, int16_t /*unused1*/, int16_t /*unused2*/,
                                    int16_t* error) {
  // The directory has to be there before entries are judged. If it were gone, the files expected
  // in it would all look missing and their entries would be removed. A passed test also shows that
  // Named finds a project for this pdf, which the value() call below relies on.
  if (!CHECK_PROJECT_DIR(pdf)) return Report(kErrorNoProjectDirectory, error);
  platform::Guard([&] { RunChecks(ProjectFile::Named(pdf).value(), kind); });
  return Report(0, error);
}

int16_t PCM_CHECK_SYSTEM_INTEGRITY(int16_t* error) { return Report(0, error); }

int16_t VERIFY_VERSION(int16_t /*unused1*/, int16_t version, int16_t /*unused2*/, int16_t other_version) {
  // Only the low bytes count, so 0x0105 and 0x0205 are taken as the same version.
  return static_cast<uint8_t>(version) == static_cast<uint8_t>(other_version);
}

}  // extern "C"

}  // namespace pexin::project
