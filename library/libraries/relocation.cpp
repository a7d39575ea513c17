// Copying, moving and renaming libraries. A move or a rename first makes the library complete in its new
// place, then switches the list, and only then removes the old files. So the list always names a whole
// library.

#include "shared/library/relocation.h"

#include <unistd.h>

#include <cerrno>
#include <optional>

#include "library/core/dos_file.h"
#include "library/core/file_swap.h"
#include "library/core/lib_files.h"
#include "library/core/library_list.h"
#include "library/core/locks.h"
#include "library/core/open_libraries.h"
#include "library/core/progress.h"
#include "library/core/shared_sources.h"
#include "library/libraries/file_set.h"
#include "library/upkeep/object_sources.h"
#include "platform/path.h"
#include "platform/scope_exit.h"
#include "platform/text.h"

namespace pexin::library {
namespace {

constexpr uint32_t kCopySteps = kLibraryFiles.size();
// The extra step is for removing the old files.
constexpr uint32_t kMoveSteps = kCopySteps + 1;

// The two parts are joined as they are, so the directory must already end in a backslash.
Lib_Descr LocalLibrary(std::string_view directory, std::string_view name) {
  Lib_Descr descr = Lib_Descr::At(std::string(directory).append(name));
  descr.layout = LibLayout::kLocal;
  return descr;
}

// The library's place in another directory, when that is free.
Status FindDestination(const Lib_Descr& source, std::string_view directory, Lib_Descr& destination) {
  // For the directory "c:\new" and a library ADDER this gives C:\NEW\ADDER. The length check below
  // counts the added backslash as well.
  destination = LocalLibrary(platform::WithBackslash(platform::ToUpper(directory)), source.name);
  if (directory.empty() || destination.directory.size() >= kLmDirectorySize)
    return Lm_Error(Status::BadParameter);
  if (AnyFileExists(destination)) return Lm_Error(Status::LibraryExists, destination.path);
  // Comes after the check for existing files, so it is not reached when a library already stands
  // there.
  AbandonSwap(destination);
  return Status::Ok;
}

// Turns a failed copy into its message and status.
using CopyFailure = Status (*)(platform::Error error, const std::string& from, const std::string& to);

Status CopyFailed(platform::Error error, const std::string&, const std::string& to) {
  return File_Error(error, to);
}

// The message names both paths and is given here, so the error itself is only turned into a
// status.
Status MoveFailed(platform::Error error, const std::string& from, const std::string& to) {
  Lm_Error(Status::CopyFailed, platform::Format(" from '%s' to '%s'", from, to));
  return BareStatus(error);
}

Status CopyFileSet(const Lib_Descr& source, const Lib_Descr& destination, const Progress& progress,
                   CopyFailure failed) {
  for (const LibFile file : kLibraryFiles) {
    const std::string from = Lib_File_Path(source, file);
    const std::string to = Lib_File_Path(destination, file);
    // Only the synonym file may be missing. Copying is attempted for each of the others, and the
    // first failure ends the loop.
    if (file != LibFile::kSyn || File_Exists(from)) {
      if (const Result<> copied = Copy_File(to, from); !copied) return failed(copied.error(), from, to);
    }
    // Counts a skipped synonym file too, so that the steps add up to kCopySteps.
    progress.Step();
  }
  return Status::Ok;
}

// Lists the library's source files, and refuses before anything is written to replace one that a library of
// the destination's directory names with other contents.
Status CheckSourceFiles(Lib_Descr& source, const Lib_Descr& destination, std::vector<std::string>& names) {
  LM_TRY(ListSourceFiles(source, names));
  std::optional<NamedSources> there;
  for (const std::string& name : names) {
    const std::string path = destination.directory + name;
    if (!File_Exists(path)) continue;
    // The names in use there are read at the first clash only; a copy into a directory without one
    // does not need them.
    if (!there) there.emplace().Read(destination.directory);
    // A file that no library there names may be replaced.
    if (!there->Names(name)) continue;
    const Result<Bytes> theirs = platform::ReadFile(path);
    const Result<Bytes> ours = platform::ReadFile(source.directory + name);
    // Equal contents are no conflict, as replacing the file changes nothing. A file that cannot be
    // read counts as different.
    if (!theirs || !ours || *theirs != *ours) return Lm_Error(Status::FileExists, path);
  }
  return Status::Ok;
}

// The source files that CheckSourceFiles listed, and the component list, whose name it adds.
Status CopyCompanions(const Lib_Descr& source, const Lib_Descr& destination,
                      std::vector<std::string>& names) {
  // The list joins the names only now, so CheckSourceFiles has not compared it with a file at the
  // destination.
  if (const std::string list = Lib_File_Path(source, LibFile::kAcl); File_Exists(list))
    names.emplace_back(Base_Name(list));
  for (const std::string& name : names) {
    // Here the name may be that of another library's file.
    if (!IsSourceName(destination, name) &&
        !platform::EqualsNoCase(platform::SplitPath(name).stem, source.name)) {
      return File_Error(platform::Error::kExists, destination.directory + name);
    }
    const Result<> copied = Copy_File(destination.directory + name, source.directory + name);
    if (!copied) return FileStatus(copied.error());
  }
  return Status::Ok;
}

Status CopyFiles(Lib_Descr& source, const Lib_Descr& destination) {
  std::optional<WriteLock> lock;
  LM_TRY(WriteLock::Take(source, lock));
  std::shared_ptr<LibraryUse> use;
  LM_TRY(LibraryUse::Enter(source, use));
  std::vector<std::string> companions;
  LM_TRY(CheckSourceFiles(source, destination, companions));
  // Set up after the source check, so a refusal there deletes nothing. It is declared after the
  // lock and the use, and therefore runs while both are still held.
  platform::ScopeExit undo([&] { Delete_Lib_Files(destination); });
  const Progress progress(0, Text::kCopyCaption, platform::Format(Load_Text(Text::kCopying), source.name),
                          kCopySteps);
  LM_TRY(CopyFileSet(source, destination, progress, CopyFailed));
  LM_TRY(CopyCompanions(source, destination, companions));
  undo.Dismiss();
  return Status::Ok;
}

Status CopyLibrary(int16_t id, std::string_view directory) {
  Trace_Print("Copy_lib - %d to %s", id, directory);
  Lib_Descr* source = Get_Lib_Descr(id);
  if (!source) return Status::LibraryNotFound;
  // A refusal also ends in Ok, so that status alone does not prove that a copy was made.
  if (RefuseNetworkLayout(*source)) return Status::Ok;
  Lib_Descr destination;
  LM_TRY(FindDestination(*source, directory, destination));
  // The destination has been accepted by now; a refused one leaves the library open.
  LM_TRY(Close_Lib(id));
  LM_TRY(CopyFiles(*source, destination));
  if (source->access != kLmReadShared) Copy_Lib_Sources(id, destination.directory);
  return Status::Ok;
}

// The id and the access stay the same, so the library keeps its identity in the list under the new
// directory or name.
Status SwitchList(const Lib_Descr& from, const Lib_Descr& to) {
  if (Update_Lib_Entry({from.id, to.directory, to.name, from.access})) return Status::Ok;
  return Lm_Error(Status::BadFile, ProductIniPath());
}

Status MoveLibrary(int16_t id, std::string_view directory) {
  Lib_Descr* source = Get_Lib_Descr(id);
  if (!source) return Status::LibraryNotFound;
  if (RefuseNetworkLayout(*source)) return Status::Ok;
  std::shared_ptr<LibraryUse> claim;
  // The claim lasts until the function returns, and so covers the copying, the switch and the
  // removal of the old files.
  LM_TRY(CloseAndClaim(*source, claim));
  Lib_Descr destination;
  LM_TRY(FindDestination(*source, directory, destination));
  std::vector<std::string> companions;
  LM_TRY(CheckSourceFiles(*source, destination, companions));
  NamedSources beside;
  // Passing the library itself leaves it out; otherwise its own source files would count as named
  // and stay behind.
  beside.Read(source->directory, source);

  platform::ScopeExit undo([&] { Delete_Lib_Files(destination); });
  const Progress progress(0, Text::kMoveCaption, platform::Format(Load_Text(Text::kMoving), source->name),
                          kMoveSteps);
  LM_TRY(CopyFileSet(*source, destination, progress, MoveFailed));
  LM_TRY(CopyCompanions(*source, destination, companions));
  LM_TRY(SwitchList(*source, destination));
  // Until the switch a failure deletes the new files. From here on the list names them, so they
  // must stay.
  undo.Dismiss();

  // A source file that another library here names stays for it; the component list is this library's own.
  for (const std::string& name : companions) {
    // The component list is no source name, so the first test alone removes it. A source file goes
    // only if no other library here names it.
    if (!IsSourceName(*source, name) || !beside.Names(name)) Remove_File(source->directory + name);
  }
  Delete_Lib_Files(*source);
  progress.Step();
  return Status::Ok;
}

// Takes away one of a file's two names. Unlike deleting, that is allowed for a read-only file.
void RemoveName(const std::string& path) {
  // A path without a host form becomes an empty one, for which unlink fails, so this case is
  // reported as well.
  const std::string host = platform::ToHostPath(path).value_or("");
  if (unlink(host.c_str()) != 0) File_Error(platform::ErrorFromErrno(errno), path);
}

Status RenameClosedLibrary(Lib_Descr& source, const Lib_Descr& destination) {
  std::shared_ptr<LibraryUse> claim;
  LM_TRY(LibraryUse::Claim(source, claim));
  AbandonSwap(destination);
  std::vector<LibFile> linked;
  // Tells the guard which set of names to remove. If the third link fails, the two new names go
  // and the source stays whole; after the switch it is the old names that go.
  const Lib_Descr* abandoned = &destination;
  const platform::ScopeExit remove_names([&] {
    for (const LibFile file : linked) RemoveName(Lib_File_Path(*abandoned, file));
  });
  for (const LibFile file : kLibraryFilesAndList) {
    const std::string from = Lib_File_Path(source, file);
    if (!File_Exists(from)) continue;
    LM_TRY(BareStatus(LinkOrCopyFile(Lib_File_Path(destination, file), from).error()));
    // Only files that really got a second name are noted, so the guard never touches one that was
    // skipped or failed.
    linked.push_back(file);
  }
  // The new names must be on the disk before the list refers to them, or a crash could leave it
  // naming files that are not there.
  LM_TRY(BareStatus(platform::SyncDirectory(destination.directory).error()));
  LM_TRY(SwitchList(source, destination));
  // From here the same guard removes the old names when the function returns.
  abandoned = &source;
  return Status::Ok;
}

Status RenameLibrary(int16_t id, std::string_view name) {
  Lib_Descr* source = Get_Lib_Descr(id);
  if (!source) return Status::LibraryNotFound;
  if (RefuseNetworkLayout(*source)) return Status::Ok;
  const Lib_Descr destination =
      LocalLibrary(source->directory, platform::ToUpper(name.substr(0, kLmLibraryNameSize - 1)));
  if (!platform::IsPlainName(name)) return Lm_Error(Status::BadParameter);
  if (AnyFileExists(destination)) return Status::LibraryExists;
  // Has to be asked before Close_Lib.
  const bool was_open = Get_Lib_Handle(id, Access::kRead) != nullptr;
  LM_TRY(Close_Lib(id));
  const Status status = RenameClosedLibrary(*source, destination);
  // Only a failed rename opens the library again; after a successful one it stays closed. If
  // opening fails, that status replaces the first.
  if (status != Status::Ok && was_open) LM_TRY(Open_Lib(id, Access::kRead));
  return status;
}

// Works on the files of a path, whether or not the library is listed, and makes no change to the
// list. Unlike RenameLibrary it takes the new name without changing its case.
Status Rename_Lib_Files(std::string_view path, std::string_view name) {
  if (!platform::IsPlainName(name)) return Lm_Error(Status::BadParameter);
  const Lib_Descr source = LocalLibrary(DirectoryOf(path), Base_Name(path));
  const Lib_Descr destination = LocalLibrary(source.directory, name);
  if (AnyFileExists(destination)) return Status::LibraryExists;
  Lib_Descr claimed = source;
  // With the id of the listed library, CloseAndClaim can close that library before its files are
  // renamed.
  if (const Lib_Descr* listed = Find_Lib_By_Path(path)) claimed.id = listed->id;
  std::shared_ptr<LibraryUse> claim;
  LM_TRY(CloseAndClaim(claimed, claim));
  AbandonSwap(destination);

  Renames renames;
  for (const LibFile file : kLibraryFiles) {
    const std::string from = Lib_File_Path(source, file);
    // This loop skips no file, so the synonym file has to be there before its turn.
    if (file == LibFile::kSyn) CreateSynonymFile(from);
    LM_TRY(BareStatus(renames.Add(from, Lib_File_Path(destination, file)).error()));
  }
  // Reached only when each rename has succeeded; a failed one returns before the moves are kept.
  renames.Keep();
  return Status::Ok;
}

}  // namespace

extern "C" {

LM_STATUS LM_COPY_LIB(int16_t library_id, const char* directory) {
  return Export([&] { return CopyLibrary(library_id, platform::TextOf(directory)); });
}

LM_STATUS LM_MOVE_LIB(int16_t library_id, const char* directory) {
  return Export([&] { return MoveLibrary(library_id, platform::TextOf(directory)); });
}

LM_STATUS LM_RENAME_LIB(int16_t library_id, const char* name) {
  return Export([&] { return RenameLibrary(library_id, platform::TextOf(name)); });
}

LM_STATUS LM_RENAME_LIB_FILES(const char* path, const char* name) {
  return Export([&] { return Rename_Lib_Files(platform::TextOf(path), platform::TextOf(name)); });
}

}  // extern "C"

}  // namespace pexin::library
