/*
 * Gets libraries, directory records and names ready for upkeep operations, and answers with a
 * status when one cannot be had. An object to be written has its library locked first; its record
 * is then read through the table of open libraries or from a directory file opened apart from it.
 * A pair locks only its destination.
 */
#include "library/upkeep/object_access.h"

#include "library/core/lib_files.h"
#include "library/core/library_list.h"
#include "library/core/messages.h"
#include "platform/text.h"

namespace pexin::library {

Status WritableObject::Take(int16_t library_id, int32_t key, WriteCheck check) {
  session_.KeepOpen();
  LM_TRY(session_.Lock(library_id, check));
  lib_ = Lib_Handle_Or_Open(library_id, Access::kWrite);
  return lib_ ? Get_Dir_By_Key(lib_->dir(), key, record) : Status::LibraryNotFound;
}

Status SoleObject::Take(int16_t library_id, int32_t key, WriteCheck check, records::Mode mode) {
  LM_TRY(session_.Lock(library_id, check));
  // The caller's own open handle could refuse an exclusive mode, so it goes first, but only once
  // the lock is held.
  Close_Lib(library_id);
  LM_TRY(Open_Btrv_File(dir_, descr(), LibFile::kDir, mode));
  return Get_Dir_By_Key(dir_, key, record);
}

Status OpenSoleDirectory(int16_t library_id, RecordFile& dir) {
  Lib_Descr* library = Get_Lib_Descr(library_id);
  if (!library) return Status::LibraryNotFound;
  // The descriptor is used after this, so closing must leave the library's list entry in place.
  Close_Lib(library_id);
  return Open_Btrv_File(dir, *library, LibFile::kDir, records::Mode::kReadOnly);
}

LibraryPair::~LibraryPair() {
  // Set only when Open got both handles, so neither pointer is null below.
  if (!close_) return;
  platform::Guard([this] {
    Close_Lib(source_->id);
    Close_Lib(destination_->id);
  });
}

// The source is checked before the lock, so an unknown id leaves the destination alone. If the
// source is the oldest of 20 open libraries, opening the destination as the 21st closes it, and
// the second request opens it again.
Status LibraryPair::Open(int16_t source_id, int16_t destination_id, WriteCheck check) {
  if (!Get_Lib_Descr(source_id)) return Status::LibraryNotFound;
  session_.KeepOpen();
  LM_TRY(session_.Lock(destination_id, check));
  if (!Lib_Handle_Or_Open(source_id, Access::kRead)) return Status::LibraryNotFound;
  destination_ = Lib_Handle_Or_Open(destination_id, Access::kWrite);
  // A full table may have given up the source for the destination, which is then its newest library and safe.
  source_ = destination_ ? Lib_Handle_Or_Open(source_id, Access::kRead) : nullptr;
  close_ = source_ != nullptr;
  return source_ ? Status::Ok : Status::LibraryNotFound;
}

// Walks the records in order of model reference and appends to `sharers` without clearing it. With
// references 5, 7, 7, 9 and an object of 7, it adds two and stops at 9; running off the end is
// success too.
Status ReadModelSharers(RecordFile& dir, const LM_DIR_RECORD& object, std::vector<LM_DIR_RECORD>& sharers) {
  LM_DIR_RECORD record;
  Status status = Get_Dir_By_Model_Ref(dir, object.model_reference, record);
  while (status == Status::Ok && record.model_reference == object.model_reference) {
    sharers.push_back(record);
    status = GetNextDir(dir, DirKey::kModelReference, record);
  }
  return status == Status::EndOfFile ? Status::Ok : status;
}

Status RequireListed(int16_t library_id) {
  if (Get_Lib_Descr(library_id)) return Status::Ok;
  // The cast keeps a negative id from being shown as such: -1 is passed as 65535. The message and
  // the returned status differ.
  ShowFormatted(Kind::kError, Status::CannotOpenLibrary, static_cast<uint16_t>(library_id));
  return Status::LibraryNotFound;
}

Status RequireName(const char* name) {
  return platform::TextOf(name).empty() ? Lm_Error(Status::BadParameter) : Status::Ok;
}

Status RequireFreeName(RecordFile& dir, std::string_view name, Status if_taken) {
  LM_DIR_RECORD other;
  const Status status = Get_Dir_By_Name(dir, name, other);
  // Not finding the name is the success here; other failures are passed on, so an unreadable
  // directory does not count as a free name.
  if (status == Status::KeyNotFound) return Status::Ok;
  return status == Status::Ok ? if_taken : status;
}

}  // namespace pexin::library
