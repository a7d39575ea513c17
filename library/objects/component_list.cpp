/*
 * Writes a library's component list from a walk over its objects, and reads such a list back for a
 * library that is open read-shared. The internal update and the exported one share one routine,
 * which holds the library's write lock while it replaces the file. A list that cannot be written
 * whole is removed. Readers get nothing when the file cannot be read or decoded, and must then do
 * without it.
 */
#include "library/objects/component_list.h"

#include "library/core/dos_file.h"
#include "library/core/library_list.h"
#include "library/core/locks.h"
#include "library/objects/object_info.h"
#include "platform/text.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

constexpr int16_t kListToKeep = 0;
constexpr int16_t kListToDiscard = 1;

// The walk is finished before the file is touched, so a failed walk leaves the old list in place
// for the caller to remove.
Status WriteList(const std::string& file, int16_t library_id) {
  std::vector<LM_CMP_RECORD> records;
  LM_TRY(ReadComponents(library_id, records));
  return platform::ReplaceFile(file, EncodeComponentFile(records)) ? Status::Ok
                                                                   : Status::CannotWriteComponentList;
}

Status Update_Cmp_Library(std::string_view library_path, int16_t library_id, int16_t kind) {
  Trace_Print("Update_Cmp_Library - %s(%d)%d", library_path, library_id, kind);
  // Here the walk matters for its status alone: the records are dropped, and neither the lock nor
  // the file is touched. Every other kind writes the list.
  if (kind == kListToDiscard) {
    std::vector<LM_CMP_RECORD> records;
    LM_TRY(ReadComponents(library_id, records));
  } else {
    if (Base_Name(library_path).empty()) return Status::CannotWriteComponentList;
    const Lib_Descr library = Lib_Descr::At(library_path);
    // Declared outside the call so that the lock lasts to the end of this branch and covers the
    // removal below as well as the writing.
    std::optional<WriteLock> lock;
    LM_TRY(WriteLock::Take(library, lock));
    const std::string file = Lib_File_Path(library, LibFile::kAcl);
    const Status status = WriteList(file, library_id);
    // Removed while the lock is still held, and before the failure is returned.
    if (status != Status::Ok && File_Exists(file)) Remove_File(file);
    LM_TRY(status);
  }
  // Reached after success with either kind. A failure returns earlier and leaves the files as they
  // are.
  LM_CLOSE_FILES();
  return Status::Ok;
}

}  // namespace

// Records are appended, so the caller passes an empty vector. After a failure it may hold the
// objects met so far.
Status ReadComponents(int16_t library_id, std::vector<LM_CMP_RECORD>& records) {
  return ForEachObjectInfo(library_id, [&](const LM_OBJ_INFO& info) {
    records.push_back({.kind = info.kind,
                       .name = info.name,
                       .second_name = info.second_name,
                       .attribute = info.attribute,
                       .has_netlist = info.has_netlist,
                       .comment = +info.comment,
                       .key = info.key,
                       .manufacturer = info.manufacturer,
                       .technology = info.technology,
                       .type = info.type});
    return Status::Ok;
  });
}

Status UpdateComponentList(std::string_view library_path, int16_t library_id) {
  return Update_Cmp_Library(library_path, library_id, kListToKeep);
}

std::optional<std::vector<LM_CMP_RECORD>> Read_Acl_List(const LM_LIB_INFO& library) {
  // Any other access gives no descriptor, and so no list, even if the file exists.
  const Lib_Descr* descr = library.access == kLmReadShared ? Get_Lib_Descr(library.library_id) : nullptr;
  if (!descr) return std::nullopt;
  const Result<Bytes> file =
      platform::ReadFile(Lib_File_Path(*descr, LibFile::kAcl, Lib_Layout_Test(*descr)));
  return file ? DecodeComponentFile(*file) : std::nullopt;
}

extern "C" LM_STATUS UPDATE_CMP_LIBRARY(const char* path, int16_t library_id, int16_t kind) {
  return Export([&] { return Update_Cmp_Library(platform::TextOf(path), library_id, kind); });
}

}  // namespace pexin::library
