/*
 * Takes an old binary library list into the current one, at most once. The records are first
 * gathered in memory and then imported together, so damage found halfway imports nothing. A failed
 * run leaves the file under its name, and the next call tries again.
 */
#include "library/libraries/old_list.h"

#include "library/core/dos_file.h"
#include "library/core/library_list.h"
#include "library/core/record_file.h"
#include "platform/path.h"
#include "platform/user_interface.h"
#include "shared/project.h"

namespace pexin::library {
namespace {

constexpr size_t kRecordSize = 142;

// A failed lookup is reported, yet a path still comes back: C:\quorin\LIBDIR\LIB_DIR.
std::string OldListPath() {
  char directory[kLmPathSize] = {};
  const bool known = PCM_GET_PEXIN_LIBDIR(directory) != 0;
  if (!known) Lm_Error(Status::NoLibraryDirectory);
  return platform::WithBackslash(known ? directory : "C:\\quorin") + "LIBDIR\\LIB_DIR";
}

Status ReadEntries(RecordFile& file, std::vector<LM_LIBDIR_RECORD>& entries) {
  Bytes record;
  Status status = Btrv_Get_First(file, 0, record, kRecordSize);
  for (; status == Status::Ok; status = Btrv_Get_Next(file, 0, record, kRecordSize)) {
    platform::ByteReader in(record);
    // Braced initialisers run from left to right, so these reads must keep the order of the fields
    // in the record.
    entries.push_back({.id = in.I16(),
                       .directory = std::string(in.Field(kLmDirectorySize)),
                       .name = std::string(in.Field(kLmLibraryNameSize)),
                       .access = in.I16()});
    // The bad entry is already in the vector; the caller drops them all.
    if (!in.ok()) return Status::Damaged;
  }
  return status == Status::EndOfFile ? Status::Ok : status;
}

bool Convert_Lib_Dir(const std::string& path) {
  RecordFile file;
  if (Open_Btrv_Path(file, path, records::Mode::kNormal) != Status::Ok) return false;
  const platform::WaitCursor wait;
  Lm_Info(Status::ConvertingList, path);
  std::vector<LM_LIBDIR_RECORD> entries;
  if (ReadEntries(file, entries) != Status::Ok || !ImportEntries(entries)) {
    Lm_Error(Status::BadFile, path);
    return false;
  }
  Lm_Info(Status::ListConverted, path);
  return true;
}

}  // namespace

void ConvertOldList() {
  const std::string path = OldListPath();
  if (!File_Exists(path) || !Convert_Lib_Dir(path)) return;
  Rename_File(path + ".old", path);
  // A file left here would be imported again.
  if (File_Exists(path)) Remove_File(path);
}

}  // namespace pexin::library
