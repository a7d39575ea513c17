// Attaching one more part to an object that exists: netlist, initial state, screen description, attribute
// text or attribute word.

#include <optional>

#include "library/core/data_file.h"
#include "library/core/dos_file.h"
#include "library/core/write_session.h"
#include "library/formats/screen_file.h"
#include "library/objects/edge.h"
#include "library/objects/parts.h"
#include "platform/text.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

using platform::TextOf;

constexpr int64_t kMaxInputFileSize = 0xEFFF;

Status ReadInputFile(std::string_view path, Bytes& bytes) {
  Result<platform::File> file = Open_Dos_Read(path);
  if (!file) return FileStatus(file.error());
  const int64_t size = file->Size().value_or(0);
  if (size == 0 || size > kMaxInputFileSize) return Lm_Error(Status::BadFileSize, path);
  return ReadRange(*file, 0, size, bytes);
}

Status NetlistFileError(platform::Error error) {
  Lm_Error(Status::FileError, platform::ErrorText(error));
  return Status::DiskError;
}

Status PutNetlist(int16_t library_id, int32_t key, std::string_view path) {
  Trace_Print("put_netlist %ld(%d) %s", key, library_id, path);
  WriteSession session;
  LM_TRY(session.Open(library_id));
  lib_handle& lib = session.lib();
  LM_DIR_RECORD record;
  LM_TRY(Get_Dir_By_Key(lib.dir(), key, record));
  if (!IsSymbolModel(record)) return Lm_Error(Status::NetlistOnCodeModel, record.name);

  const Result<PartRef> netlist = Append_File_To_NET(lib, path);
  if (!netlist) return NetlistFileError(netlist.error());
  if (const Result<> lowered = Live_Counter_Add(lib.net(), -int64_t{record.netlist.length}); !lowered) {
    return NetlistFileError(lowered.error());
  }
  record.netlist = *netlist;
  if (const Status status = UpdateDir(lib.dir(), record); status != Status::Ok) {
    Lm_Error(Status::FileError, Btrv_Status_Text(status));
    return status;
  }
  Set_Port_Offsets(lib, record);
  return Status::Ok;
}

Status PutInitialState(int16_t library_id, int32_t key, std::string_view path) {
  WriteSession session;
  LM_TRY(session.Open(library_id));
  Bytes state;
  LM_TRY(ReadInputFile(path, state));
  LM_DIR_RECORD record;
  LM_TRY(Get_Dir_By_Key(session.lib().dir(), key, record));
  LM_TRY(StorePart(session.lib(), LibFile::kIni, state, record.initial_state));
  return UpdateDir(session.lib().dir(), record);
}

Status AttachScreen(RecordFile& dir, std::string_view name, PartRef screen) {
  LM_DIR_RECORD record;
  const Status status = Get_Dir_By_Name(dir, name, record);
  if (status == Status::KeyNotFound) return Status::Ok;
  LM_TRY(status);
  if (record.screen.length != 0 && !Ask_Overwrite(record.name)) return Status::Ok;
  record.screen = screen;
  return UpdateDir(dir, record);
}

Status PutScreenDescription(int16_t library_id, std::string_view path) {
  WriteSession session;
  LM_TRY(session.Open(library_id));
  Bytes bytes;
  LM_TRY(ReadInputFile(path, bytes));
  const std::optional<LM_SCREEN_FILE> file = DecodeScreenFile(bytes);
  if (!file) return Status::DiskError;

  Trace_Print("bef: LM_Put_Screen_Descr file:%ld, all:%ld, vis:%d, start:%ld data_off:%ld", bytes.size(),
              bytes.size(), file->data.size(), file->data_offset, file->data_offset);
  PartRef screen;
  LM_TRY(StorePart(session.lib(), LibFile::kVis, file->data, screen, EmptyPart::kRecord));
  Trace_Print("aft: LM_Put_Screen_Descr vis:%d, key:%ld", screen.length, screen.position);
  for (const std::string_view name : file->names) LM_TRY(AttachScreen(session.lib().dir(), name, screen));
  return Status::Ok;
}

// Objects that share a text go on sharing it, and change together. One whose text was cleared shares it no
// longer, though it keeps the position: it stays without, and its next text is a record of its own.
Status RepointTextSharers(RecordFile& dir, const LM_DIR_RECORD& object, PartRef text) {
  Transaction transaction;
  LM_TRY(transaction.Begin(dir));
  LM_TRY(WalkDirectoryAsStored(dir, [&](const LM_DIR_RECORD& record) {
    if (record.simple_object.position != object.simple_object.position || record.simple_object.length == 0)
      return Status::Ok;
    LM_DIR_RECORD sharer = record;
    sharer.simple_object = text;
    return UpdateDir(dir, sharer);
  }));
  return transaction.Commit();
}

Status PutSimpleObject(int16_t library_id, char* name, int32_t key, const void* text, uint32_t size) {
  Trace_Print("LM_Put_Simple_Object '%s'  %ld(%d)", name, key, library_id);
  TraceLongName(name);
  if (size > kMaxPartSize || (size != 0 && !text)) return Lm_Error(Status::BadParameter);
  WriteSession session;
  LM_TRY(session.Lock(library_id));
  RecordFile* dir = Open_Lib_btrv_file(session.descr(), LibFile::kDir, Access::kWrite);
  RecordFile* fig = Open_Lib_btrv_file(session.descr(), LibFile::kFig, Access::kWrite);
  if (!dir || !fig) return Status::ObjectNotFound;

  if (key == 0) UpperInPlace(name);
  LM_DIR_RECORD record;
  const Status status =
      key != 0 ? Get_Dir_By_Key(*dir, key, record) : Get_Dir_By_Name(*dir, TextOf(name), record);
  LM_TRY(status == Status::KeyNotFound ? Status::ObjectNotFound : status);

  // A cleared text keeps its position.
  PartRef part{record.simple_object.position, static_cast<int32_t>(size)};
  if (size != 0) {
    LM_TRY(Insert_With_Position(*fig, CallerBytes(text, size), part.position));
    if (record.simple_object.position != 0 && record.simple_object.length != 0)
      return RepointTextSharers(*dir, record, part);
  }
  record.simple_object = part;
  return UpdateDir(*dir, record);
}

Status SetAttribute(int16_t library_id, int32_t key, int32_t attribute) {
  WriteSession session;
  LM_TRY(session.Open(library_id, WriteCheck::kNone));
  LM_DIR_RECORD record;
  LM_TRY(Get_Dir_By_Key(session.lib().dir(), key, record));
  record.attribute = attribute;
  return UpdateDir(session.lib().dir(), record);
}

}  // namespace

extern "C" {

LM_STATUS LM_PUT_NETLIST(const void*, int16_t library_id, int32_t key, const char* path) {
  return Export([&] { return PutNetlist(library_id, key, TextOf(path)); });
}

LM_STATUS LM_PUT_INI(const void*, int16_t library_id, int32_t key, const char* path) {
  return Export([&] { return PutInitialState(library_id, key, TextOf(path)); });
}

LM_STATUS LM_PUT_SCREEN_DESCR(const void*, int16_t library_id, const char* path) {
  return Export([&] { return PutScreenDescription(library_id, TextOf(path)); });
}

LM_STATUS LM_PUT_SIMPLE_OBJECT(const void*, int16_t library_id, char* name, uint32_t size, const void* text,
                               const int32_t* key) {
  return Export([&] { return PutSimpleObject(library_id, name, key ? *key : 0, text, size); });
}

LM_STATUS LM_SET_OBJ_ATTRIB(int16_t library_id, int32_t key, int32_t attribute) {
  return Export([&] { return SetAttribute(library_id, key, attribute); });
}

}  // extern "C"

}  // namespace pexin::library
