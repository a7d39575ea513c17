#include "library/objects/object_info.h"

#include <algorithm>

#include "library/core/dos_file.h"
#include "library/core/library_list.h"
#include "library/objects/edge.h"
#include "library/objects/lookup.h"
#include "library/objects/parts.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

// One for the process: the last LM_GET_FIRST_OBJ decides for every walk in progress.
constinit bool walk_by_name = false;

enum class WalkStep { kFirst, kNext };

Status StepDirectory(RecordFile& dir, WalkStep step, LM_DIR_RECORD& record) {
  if (step == WalkStep::kFirst) {
    return walk_by_name ? GetFirstDir(dir, DirKey::kName, record) : StepFirstDir(dir, record);
  }
  return walk_by_name ? GetNextDir(dir, DirKey::kName, record) : StepNextDir(dir, record);
}

Status Walk(int16_t library_id, WalkStep step, LM_OBJ_INFO& info) {
  Lib_Descr* library = Get_Lib_Descr(library_id);
  if (!library) return Status::LibraryNotFound;
  RecordFile* dir = Open_Lib_btrv_file(*library, LibFile::kDir, Access::kRead);
  if (!dir) return Status::ObjectNotFound;

  LM_DIR_RECORD record;
  const Status status = StepDirectory(*dir, step, record);
  if (status == Status::EndOfFile) {
    info = {};
    return Status::Ok;
  }
  LM_TRY(status);
  Fill_Obj_Info(record, info);
  if (!info.comment) return Status::Ok;

  std::fill_n(info.comment, kLmCommentSize, '\0');
  if (!HasComment(record)) return Status::Ok;
  platform::File* mod = Open_Lib_dos_file(*library, LibFile::kMod, Access::kRead);
  if (!mod) return Status::DiskError;
  std::ranges::copy(Read_Header_Text(*mod, record), +info.comment);
  return Status::Ok;
}

Status GetObjectInfo(int16_t library_id, int32_t key, LM_OBJ_INFO& info) {
  Trace_Print("Get_Obj_Info - %ld(%d)", key, library_id);
  if (!Get_Lib_Descr(library_id)) return Status::LibraryNotFound;
  info = {};
  FoundObject found;
  LM_TRY(FindByKey(library_id, key, Status::ObjectNotFound, found));
  Fill_Obj_Info(found.record, info);
  return Status::Ok;
}

}  // namespace

void Fill_Obj_Info(const LM_DIR_RECORD& record, LM_OBJ_INFO& info) {
  info.kind = record.kind;
  PutName(record.name, info.name);
  PutName(record.second_name, info.second_name);
  info.attribute = record.attribute;
  info.has_netlist = record.netlist.position != 0 ? 1 : 0;
  info.key = record.key;
  info.manufacturer = record.manufacturer;
  info.technology = record.technology;
  info.type = ObjectType(record);
  info.has_initial_state = record.initial_state.length != 0 ? 1 : 0;
  info.package = record.package;
}

Comment Read_Header_Text(platform::File& mod, const LM_DIR_RECORD& record) {
  Comment comment{};
  if (!HasComment(record)) return comment;
  Bytes bytes;
  const Status status =
      ReadRange(mod, record.model.position + int64_t{kModelCommentOffset}, kLmCommentSize, bytes);
  if (status == Status::Ok) {
    CopyOut(bytes, comment.data());
    return comment;
  }

  const bool cut_off = status == Status::DiskError;
  if (cut_off) Trace_Print("read_block - %ld", bytes.size());
  Lm_Report_Kind(Kind::kError, "Symbol '%s' - some data is corrupted", record.name);
  return cut_off ? Comment{"  "} : Comment{" "};
}

Status ForEachObjectInfo(int16_t library_id, const std::function<Status(const LM_OBJ_INFO&)>& visit) {
  Comment comment{};
  LM_OBJ_INFO info{.comment = comment.data()};
  LM_TRY(static_cast<Status>(LM_GET_FIRST_OBJ(library_id, &info, kLmStoredOrder)));
  while (info.key != 0) {
    comment.back() = '\0';
    LM_TRY(visit(info));
    LM_TRY(static_cast<Status>(LM_GET_NEXT_OBJ(library_id, &info)));
  }
  return Status::Ok;
}

extern "C" {

LM_STATUS LM_GET_FIRST_OBJ(int16_t library_id, LM_OBJ_INFO* info, int16_t order) {
  return Export([&] {
    Trace_Print("LM_Get_First_Obj from lib - '%d'", library_id);
    walk_by_name = order != kLmStoredOrder;
    return info ? Walk(library_id, WalkStep::kFirst, *info) : Status::BadParameter;
  });
}

LM_STATUS LM_GET_NEXT_OBJ(int16_t library_id, LM_OBJ_INFO* info) {
  return Export([&] {
    Trace_Print("Get_Next_Obj - (%d)", library_id);
    return info ? Walk(library_id, WalkStep::kNext, *info) : Status::BadParameter;
  });
}

LM_STATUS LM_GET_OBJ_INFO(int16_t library_id, int32_t key, LM_OBJ_INFO* info) {
  return Export([&] { return info ? GetObjectInfo(library_id, key, *info) : Status::BadParameter; });
}

}  // extern "C"

}  // namespace pexin::library
