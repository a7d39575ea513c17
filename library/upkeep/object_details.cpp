// An object's comment, generic values and part number, and the number of objects.

#include <algorithm>
#include <array>
#include <cstring>

#include "library/core/dos_file.h"
#include "library/core/library_list.h"
#include "library/objects/component_list.h"
#include "library/objects/edge.h"
#include "library/objects/lookup.h"
#include "library/objects/object_info.h"
#include "library/objects/parts.h"
#include "library/upkeep/object_access.h"
#include "platform/scope_exit.h"
#include "platform/text.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

using platform::TextOf;

Status GetComment(int16_t library_id, int32_t key, char* comment) {
  Trace_Print("LM_Get_Obj_Comment - %d(%d)", key, library_id);
  Lib_Descr* library = Get_Lib_Descr(library_id);
  if (!library) return Status::LibraryNotFound;
  const platform::ScopeExit close([library_id] { Close_Lib(library_id); });
  RecordFile* dir = Open_Lib_btrv_file(*library, LibFile::kDir, Access::kRead);
  platform::File* mod = dir ? Open_Lib_dos_file(*library, LibFile::kMod, Access::kRead) : nullptr;
  if (!mod) return Status::DiskError;

  LM_DIR_RECORD record;
  LM_TRY(Get_Dir_By_Key(*dir, key, record));
  if (record.model.position == 0 || record.model.length == 0) return Status::Ok;
  if (!HasComment(record)) return Lm_Error(Status::InconsistentPart);
  std::ranges::copy(Read_Header_Text(*mod, record), comment);
  return Status::Ok;
}

Status PutComment(int16_t library_id, int32_t key, std::string_view comment) {
  WritableObject object;
  LM_TRY(object.Take(library_id, key, WriteCheck::kWritable));
  const int64_t header = object.record.model.position;
  const int64_t file_size = object.lib().mod().Size().value_or(0);
  if (!HasComment(object.record) || header < 0 || header + int64_t{kModelHeaderSize} > file_size) {
    return Lm_Error(Status::InconsistentPart);
  }

  platform::ByteWriter field;
  field.Field(comment, kLmCommentSize);
  const Status status =
      RewriteInModelFile(object.lib(), header + int64_t{kModelCommentOffset}, field.bytes());
  if (status != Status::DiskError) return status;
  Trace_Print("put obj comment - %s", comment);
  return Lm_Error(status);
}

Status PutGenericValues(int16_t library_id, int32_t key, const void* values) {
  LM_TRY(RequireListed(library_id));
  WritableObject object;
  LM_TRY(object.Take(library_id, key, WriteCheck::kNone));
  const PartRef part = object.record.generic_values;
  if (part.position == 0 || part.length == 0) return Status::InconsistentPart;
  RecordFile& gnr = object.lib().records(LibFile::kGnr);
  Bytes stored;
  LM_TRY(ReadPart(gnr, part.position, part.length, stored));
  return Btrv_Update(gnr, CallerBytes(values, stored.size()));
}

Status CountObjects(int16_t library_id, int32_t& count) {
  Trace_Print("LM_Get_Object_Count from lib - '%d'", library_id);
  LM_TRY(Open_Lib(library_id, Access::kRead));
  const LibHandle lib = Get_Lib_Handle(library_id, Access::kRead);
  if (!lib) return Status::LibraryNotFound;
  const Status status = Btrv_Count(lib->dir(), count);
  if (status != Status::Ok) Close_Lib(library_id);
  return status;
}

Status GetPartNumber(int16_t& library_id, int32_t& key, std::string_view name, char* part_number) {
  FoundObject found;
  if (library_id == 0) {
    std::array<char, kLmNameSize> query{};
    PutName(Upper_Name(name), query.data());
    LM_TRY(Find_Object(library_id, query.data(), key, found));
  } else {
    RecordFile dir;
    LM_TRY(OpenSoleDirectory(library_id, dir));
    LM_TRY(Get_Dir_By_Key(dir, key, found.record));
  }
  PutName(found.record.second_name, part_number);
  return Status::Ok;
}

Status PutPartNumber(int16_t library_id, int32_t key, std::string_view part_number) {
  SoleObject object;
  LM_TRY(object.Take(library_id, key, WriteCheck::kNone));
  if (object.record.initial_state.position != 0) return Lm_Error(Status::ChipHasContents);
  object.record.second_name = Upper_Name(part_number);
  LM_TRY(UpdateDir(object.dir(), object.record));
  return UpdateComponentList(object.descr().path, library_id);
}

}  // namespace

extern "C" {

LM_STATUS LM_GET_OBJ_COMMENT(int16_t library_id, int32_t key, char* comment) {
  return Export([&] { return comment ? GetComment(library_id, key, comment) : Status::BadParameter; });
}

LM_STATUS LM_PUT_OBJ_COMMENT(int16_t library_id, int32_t key, const char* comment) {
  return Export([&] {
    // One that fills the field needs no terminating zero.
    return PutComment(library_id, key,
                      comment ? std::string_view(comment, strnlen(comment, kLmCommentSize)) : "");
  });
}

LM_STATUS LM_PUT_GENERIC_VALUE(int32_t, int16_t library_id, int32_t key, const void* values) {
  return Export([&] { return values ? PutGenericValues(library_id, key, values) : Status::BadParameter; });
}

LM_STATUS LM_GET_OBJECT_COUNT(int16_t library_id, int32_t* count) {
  return Export([&] { return count ? CountObjects(library_id, *count) : Status::BadParameter; });
}

LM_STATUS LM_GET_PART_NUMBER(int16_t* library_id, int32_t* key, const char* name, char* part_number) {
  return Export([&] {
    if (!library_id || !key || !part_number) return Status::BadParameter;
    return GetPartNumber(*library_id, *key, TextOf(name), part_number);
  });
}

LM_STATUS LM_PUT_PART_NUMBER(const void*, int16_t library_id, int32_t key, const char* part_number) {
  return Export([&] { return PutPartNumber(library_id, key, TextOf(part_number)); });
}

}  // extern "C"

}  // namespace pexin::library
