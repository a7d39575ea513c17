#include "library/core/file_swap.h"

#include <sys/stat.h>
#include <unistd.h>

#include "library/core/dos_file.h"
#include "platform/path.h"
#include "platform/records/engine.h"

namespace pexin::library {
namespace {

constexpr char kMarkerSuffix[] = "-swap";

// Spelt like the directory file on the disk. Every open looks for the marker, and an exact name spares it a
// search of the whole directory.
std::string HostMarkerPath(const Lib_Descr& descr) {
  return platform::ToHostPath(Lib_File_Path(descr, LibFile::kDir)).value_or("") + kMarkerSuffix;
}

std::string MarkerPath(const Lib_Descr& descr) { return platform::FromHostPath(HostMarkerPath(descr)); }

Status Checked(const Result<>& result, std::string_view path) {
  return result ? Status::Ok : File_Error(result.error(), path);
}

Status Replace(const std::string& path, const std::string& replacement) {
  const std::string old_file = platform::ToHostPath(path).value_or("");
  const std::string new_file = platform::ToHostPath(replacement).value_or("");
  // A library that several people share keeps its permissions.
  if (struct stat old{}; stat(old_file.c_str(), &old) == 0)
    chmod(new_file.c_str(), old.st_mode & ACCESSPERMS);
  records::Forget(old_file);
  records::Forget(new_file);
  return Checked(platform::RenameOver(replacement, path), path);
}

}  // namespace

std::string ReplacementPath(const Lib_Descr& descr, LibFile file) {
  return Lib_File_Path(descr, file) + "-new";
}

void DiscardReplacements(const Lib_Descr& descr) {
  for (const LibFile file : kSwappedFiles) {
    if (const std::string path = ReplacementPath(descr, file); File_Exists(path)) Remove_File(path);
  }
}

Status MarkSwap(const Lib_Descr& descr) {
  LM_TRY(Checked(platform::SyncDirectory(descr.directory), descr.directory));
  const Result<platform::File> marker = Create_Dos_File(MarkerPath(descr));
  return marker ? Status::Ok : FileStatus(marker.error());
}

bool IsSwapMarked(const Lib_Descr& descr) { return access(HostMarkerPath(descr).c_str(), F_OK) == 0; }

Status FinishSwap(const Lib_Descr& descr) {
  if (!IsSwapMarked(descr)) return Status::Ok;
  const std::string marker = MarkerPath(descr);
  LM_TRY(Checked(platform::SyncDirectory(descr.directory), descr.directory));
  for (const LibFile file : kSwappedFiles) {
    const std::string replacement = ReplacementPath(descr, file);
    if (File_Exists(replacement)) LM_TRY(Replace(Lib_File_Path(descr, file), replacement));
  }
  LM_TRY(Checked(platform::SyncDirectory(descr.directory), descr.directory));
  LM_TRY(Checked(platform::RemoveFile(marker), marker));
  // A marker that came back after a power failure would swap in the half-built files of a later run.
  return Checked(platform::SyncDirectory(descr.directory), descr.directory);
}

void AbandonSwap(const Lib_Descr& descr) {
  if (IsSwapMarked(descr)) Remove_File(MarkerPath(descr));
  DiscardReplacements(descr);
}

}  // namespace pexin::library
