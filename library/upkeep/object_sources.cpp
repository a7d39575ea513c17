// There are three families of sources, told apart in this order: a schematic has a first sheet, a LogiBLOX
// module says so in an attribute, and any other object names its source in an attribute, directly or through
// its option file.

#include "library/upkeep/object_sources.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "library/core/dos_file.h"
#include "library/core/library_list.h"
#include "library/core/project_paths.h"
#include "library/objects/lookup.h"
#include "library/upkeep/source_files.h"
#include "platform/ini.h"
#include "platform/path.h"
#include "platform/text.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

using platform::EqualsNoCase;
using platform::IsPlainName;
using platform::SplitPath;

constexpr size_t kStemLength = 8;
constexpr std::string_view kOptionExtension = ".opt";
constexpr char kFileAttribute[] = "$FILE";

// An object's name in a project directory.
struct Place {
  std::string directory;
  std::string name;

  SourceFile File(std::string_view file_name) const { return {directory, std::string(file_name)}; }
  SourceFile Stem(std::string_view extension = {}) const {
    return File(name.substr(0, kStemLength).append(extension));
  }
  SourceFile WithStem(std::string_view file_name) const { return Stem(SplitPath(file_name).extension); }
  SourceFile ModuleFile(std::string_view extension) const { return File(name + std::string(extension)); }

  bool IsSchematic() const { return Stem(".s01").Exists(); }
  bool HasStem(std::string_view file_name) const {
    return EqualsNoCase(SplitPath(file_name).stem, Stem().name);
  }
  // A longer name shares its stem with other objects, so no file is known to be its own.
  bool IsNameOf(std::string_view file_name) const { return name.size() <= kStemLength && HasStem(file_name); }
};

// The object whose attributes are read and written.
struct Object {
  int16_t library_id = 0;
  std::string name;

  std::optional<std::string> Attribute(const char* attribute) const {
    std::array<char, kLmParameterSize> value{};
    if (LM_GET_OBJECT_PARAMETER(library_id, name.c_str(), attribute, value.data()) == 0) return std::nullopt;
    return value.data();
  }
  bool IsModule() const { return EqualsNoCase(Attribute("DEF").value_or(""), "LOGIBLOX"); }
  void SetFile(const std::string& file_name) const {
    LM_SET_OBJECT_PARAMETER(library_id, name.c_str(), kFileAttribute, file_name.c_str());
  }
};

bool IsOptionFile(std::string_view file_name) {
  return EqualsNoCase(SplitPath(file_name).extension, kOptionExtension);
}

// Empty without an option file, and when it names none.
std::string OptionSource(const std::optional<SourceFile>& options) {
  return options ? platform::ReadIni(options->path(), "general", "$file", "") : "";
}

// Only where there is one already.
void SetOptionSource(const std::optional<SourceFile>& options, std::string_view file_name) {
  if (options && !OptionSource(options).empty() &&
      !platform::WriteIni(options->path(), "general", "$file", file_name)) {
    Lm_Error(Status::BadFile, options->path());
  }
}

std::optional<std::string> ProjectOf(int16_t library_id) {
  const Lib_Descr* library = Get_Lib_Descr(library_id);
  return library ? ProjectDirectoryOf(library->directory) : std::nullopt;
}

// ---- Renaming ----

void RenameModule(const Place& from, const Place& to) {
  Move_Source_File(from.ModuleFile(".MOD"), to.ModuleFile(".MOD"));
  Set_Symbol_Line(to.ModuleFile(".MOD"), to.name);
  for (const char* extension : {".EDN", ".KLR"}) {
    Move_Source_File(from.ModuleFile(extension), to.ModuleFile(extension));
  }
}

// Where a name that may have a directory, or be a full path, points.
std::string PathIn(const Place& place, const std::string& name) {
  const platform::PathParts parts = SplitPath(name);
  const bool full =
      !parts.drive.empty() || parts.directory.starts_with('\\') || parts.directory.starts_with('/');
  return full ? name : place.directory + name;
}

// Gives the option file that is in use afterwards.
std::optional<SourceFile> RenameOptions(const Place& from, const Place& to,
                                        const std::optional<std::string>& file) {
  const SourceFile options = from.Stem(kOptionExtension);
  if (!options.Exists()) return std::nullopt;
  if (file && !IsPlainName(*file) && platform::SameFile(PathIn(from, *file), options.path())) return options;
  const SourceFile renamed = to.Stem(kOptionExtension);
  return RenameSourceFile(options, renamed) ? renamed : options;
}

void RenameNamedSource(const Object& object, const Place& from, const Place& to) {
  std::optional<std::string> file = object.Attribute(kFileAttribute);
  const std::optional<SourceFile> options = RenameOptions(from, to, file);
  if (!file) return;

  // What is still referred to under its old name must keep it.
  std::vector<std::string> spared;
  if (options && IsOptionFile(*file)) {
    if (IsPlainName(*file)) object.SetFile(*(file = options->name));
    const std::string source = OptionSource(options);
    if (from.HasStem(source) && RenameSourceFile(from.File(source), to.WithStem(source))) {
      SetOptionSource(options, to.WithStem(source).name);
    } else {
      spared.push_back(PathIn(from, source));
    }
  } else if (from.IsNameOf(*file) && RenameSourceFile(from.File(*file), to.WithStem(*file))) {
    file = to.WithStem(*file).name;
    object.SetFile(*file);
    SetOptionSource(options, *file);
  }
  spared.push_back(PathIn(from, *file));
  Copy_Matching_Files(Transfer::kRename, from.Stem(), to.Stem(), spared);
}

// ---- Copying ----

// In a copy of a whole library the names stay, and so no attribute or option changes.
enum class Scope { kObject, kLibrary };

bool HasSources(const Object& object, const Place& place) {
  return place.IsSchematic() || object.IsModule() || place.Stem(kOptionExtension).Exists() ||
         object.Attribute(kFileAttribute);
}

void CopyModule(const Place& from, const Place& to, Scope scope) {
  Copy_Source_File(from.ModuleFile(".MOD"), to.ModuleFile(".MOD"), MemoryFile::kCopyAlong);
  Copy_Source_File(from.ModuleFile(".EDN"), to.ModuleFile(".EDN"),
                   scope == Scope::kLibrary ? MemoryFile::kCopyAlong : MemoryFile::kLeave);
  Copy_Source_File(from.ModuleFile(".KLR"), to.ModuleFile(".KLR"));
}

std::optional<SourceFile> CopyOptions(const Place& from, const Place& to) {
  const SourceFile options = from.Stem(kOptionExtension);
  const SourceFile copy = to.Stem(kOptionExtension);
  return options.Exists() && Copy_Source_File(options, copy) ? std::optional(copy) : std::nullopt;
}

// A file that is named after the object is named after the copy; any other keeps its name.
bool CopyFileNamed(const std::string& name, const Place& from, const Place& to) {
  return Copy_Source_File(from.File(name), from.IsNameOf(name) ? to.WithStem(name) : to.File(name));
}

void CopyNamedSource(const Object& object, const Place& from, const Place& to, Scope scope) {
  const std::optional<SourceFile> options = CopyOptions(from, to);
  const std::optional<std::string> file = object.Attribute(kFileAttribute);
  if (!file) return;

  if (options && IsOptionFile(*file)) {
    if (IsPlainName(*file) && !EqualsNoCase(from.name, to.name)) object.SetFile(options->name);
    const std::string source = OptionSource(options);
    if (CopyFileNamed(source, from, to) && from.HasStem(source) && scope == Scope::kObject) {
      SetOptionSource(options, to.WithStem(source).name);
    }
  } else if (CopyFileNamed(*file, from, to) && from.IsNameOf(*file) && scope == Scope::kObject) {
    object.SetFile(to.WithStem(*file).name);
    SetOptionSource(options, to.WithStem(*file).name);
  }
  // The option file has been copied, and the copy may have been edited.
  Copy_Matching_Files(Transfer::kCopy, from.Stem(), to.Stem(), {from.Stem(kOptionExtension).path()});
}

// Without a project to copy into, an object that has sources is only named in the log.
void CopySources(const Object& object, const Place& from, const std::optional<std::string>& project,
                 Scope scope) {
  if (!project) {
    if (HasSources(object, from)) Lm_Message(Kind::kLog, Status::Ok, from.name);
    return;
  }
  const Place to{*project, object.name};
  if (from.IsSchematic()) {
    Copy_Matching_Files(Transfer::kCopy, from.Stem(), to.Stem());
  } else if (object.IsModule()) {
    CopyModule(from, to, scope);
  } else {
    CopyNamedSource(object, from, to, scope);
  }
}

bool MakeProjectDirectory(const std::string& directory) {
  return platform::DirectoryExists(directory) || static_cast<bool>(platform::MakeDirectory(directory));
}

Status ListObjectNames(int16_t library_id, std::vector<std::string>& names) {
  BorrowedDirectory dir;
  LM_TRY(dir.Open(library_id));
  return WalkDirectory(dir.file(), DirKey::kName, [&](const LM_DIR_RECORD& record) {
    names.push_back(record.name);
    return Status::Ok;
  });
}

}  // namespace

void Rename_Obj_Sources(int16_t library_id, std::string_view old_name, std::string_view new_name) {
  const std::optional<std::string> project = ProjectOf(library_id);
  if (!project) return;
  const Place from{*project, std::string(old_name)};
  const Place to{*project, std::string(new_name)};
  const Object object{library_id, to.name};
  if (from.IsSchematic()) {
    Copy_Matching_Files(Transfer::kRename, from.Stem(), to.Stem());
  } else if (object.IsModule()) {
    RenameModule(from, to);
  } else {
    RenameNamedSource(object, from, to);
  }
}

void Copy_Obj_Sources(int16_t source_id, int16_t destination_id, std::string_view source_name,
                      std::string_view destination_name) {
  const std::optional<std::string> from = ProjectOf(source_id);
  const std::optional<std::string> to = ProjectOf(destination_id);
  if (!from || (to && !MakeProjectDirectory(*to))) return;
  CopySources({destination_id, std::string(destination_name)}, {*from, std::string(source_name)}, to,
              Scope::kObject);
}

void Copy_Lib_Sources(int16_t source_id, std::string_view destination_directory) {
  const std::optional<std::string> from = ProjectOf(source_id);
  if (!from) return;
  const std::optional<std::string> to = ProjectDirectoryOf(destination_directory);
  if (!to) Lm_Info(Status::ObjectsLostSources);
  std::vector<std::string> names;
  if ((to && !MakeProjectDirectory(*to)) || ListObjectNames(source_id, names) != Status::Ok) return;
  for (const std::string& name : names) CopySources({source_id, name}, {*from, name}, to, Scope::kLibrary);
}

}  // namespace pexin::library
