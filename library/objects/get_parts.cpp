// Reading single parts of an object: pins, generics, initial state, source path and attribute text.

#include <span>
#include <string>
#include <utility>

#include "library/core/dos_file.h"
#include "library/core/library_list.h"
#include "library/objects/edge.h"
#include "library/objects/lookup.h"
#include "library/objects/parts.h"
#include "platform/text.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

// No bytes for an object of a kind that needs no model.
Status ReadPinBytes(const FoundObject& found, Bytes& bytes) {
  // An object of kind 0 must have a model, so its absence is an error there.
  if (IsAbsent(found.record.model)) return found.record.kind != 0 ? Status::Ok : Status::InvalidModel;
  platform::File* mod = Open_Lib_dos_file(*found.library, LibFile::kMod, Access::kRead);
  if (!mod) return Status::DiskError;
  PinBlock block;
  const Status status = ReadPinBlock(*mod, found.record, block);
  // Only a disk error is shown, with the path of the model file. Other failures are left to the
  // caller.
  if (status == Status::DiskError) Lm_Error(status, Lib_File_Path(*found.library, LibFile::kMod));
  // Moved even after a failed read, so callers must look at the status before they use the bytes.
  bytes = std::move(block.bytes);
  return status;
}

Status GetPinDescriptors(int16_t library_id, int32_t key, void*& block) {
  Trace_Print("LM_Get_Pin_Descriptors %ld(%d)", key, library_id);
  block = nullptr;
  FoundObject found;
  // The status is carried along instead of returned at once, because the closing at the end has to
  // follow most outcomes.
  Status status = FindByKey(library_id, key, Status::DiskError, found);
  Bytes bytes;
  if (status == Status::Ok) status = ReadPinBytes(found, bytes);
  if (status == Status::Ok) status = HandOut(bytes, block);
  // Success closes the library too. The pins are already in the caller's own block by then.
  if (status != Status::LibraryNotFound && status != Status::DiskError) Close_Lib(library_id);
  return status;
}

// Hands out the pins with the pin numbering directly behind them in one block. The flag tells
// whether the numbering is there.
Status GetPinsWithNumbering(int16_t library_id, int32_t key, void*& block, int16_t& has_numbering) {
  Trace_Print("LM_Get_Pin from 'lib=%d, obj=%ld'", library_id, key);
  block = nullptr;
  has_numbering = 0;
  FoundObject found;
  LM_TRY(FindListedByKey(library_id, key, found));
  const PartRef part = found.record.pin_numbering;
  // With no numbering of its own, an object whose model reference equals its model's position is
  // answered as having no such part.
  if (part.length == 0 && found.record.model_reference == found.record.model.position)
    return Status::PartAbsent;
  Bytes bytes;
  LM_TRY(ReadPinBytes(found, bytes));
  // Either the model or the numbering is missing. The caller gets the pins alone, or a null
  // pointer if there are none, and the flag stays 0.
  if (bytes.empty() || part.length == 0) return HandOut(bytes, block);

  // A length without a position cannot be read.
  if (part.position == 0) return Status::PartAbsent;
  Bytes numbering;
  LM_TRY(ReadRecordPart(*found.library, LibFile::kPin, part, numbering));
  bytes.insert(bytes.end(), numbering.begin(), numbering.end());
  LM_TRY(HandOut(bytes, block));
  // Set last, so the flag is 1 only together with a block that holds both parts.
  has_numbering = 1;
  return Status::Ok;
}

// A record that is longer than the buffer fills it.
Status ReadIntoBuffer(RecordFile& file, Position position, int16_t size, void* buffer) {
  if (!buffer) return Status::BadParameter;
  Bytes bytes;
  // The size is taken as unsigned, so buffers of more than 32,767 bytes can be described by the
  // 16-bit parameter.
  const Status status = Btrv_Get_Direct(file, position, bytes, static_cast<uint16_t>(size));
  // Copied before the status is looked at, so a record that was cut to fit still reaches the
  // caller, along with the failing status.
  CopyOut(bytes, buffer);
  return status;
}

// The position comes straight from the caller, and no directory record is consulted to confirm it.
Status GetPinNumbering(int16_t library_id, Position position, int16_t size, void* buffer) {
  Trace_Print("Get_Pin_Numbering lib-%d, offset - %ld", library_id, position);
  if (position == 0) return Status::ObjectNotFound;
  Lib_Descr* library = Get_Lib_Descr(library_id);
  if (!library) return Status::LibraryNotFound;
  RecordFile* pin = Open_Lib_btrv_file(*library, LibFile::kPin, Access::kRead);
  return pin ? ReadIntoBuffer(*pin, position, size, buffer) : Status::ObjectNotFound;
}

Status GetLoading(int16_t library_id, Position position, int16_t size, void* buffer) {
  // The descriptor is looked up first, so an id that is not in the list never leads to an attempt
  // to open a library.
  const LibHandle lib = Get_Lib_Descr(library_id) ? Lib_Handle_Or_Open(library_id, Access::kRead) : nullptr;
  if (!lib) return Status::LibraryNotFound;
  // The caller's position and size are judged like a stored part reference: wholly missing and
  // half set get different answers.
  if (IsAbsent({position, size})) return Status::PartAbsent;
  if (IsHalfSet({position, size})) return Status::InconsistentPart;
  return ReadIntoBuffer(lib->records(LibFile::kPin), position, size, buffer);
}

// One readable part is enough for success.
Status ReadGenerics(const FoundObject& found, void* buffer) {
  const LM_DIR_RECORD& record = found.record;
  if (IsAbsent(record.generic_descriptors) && IsAbsent(record.generic_values)) return Status::PartAbsent;

  // Stays so when neither part can be read, for instance when one is absent and the other half
  // set.
  Status result = Status::InconsistentPart;
  auto* place = static_cast<uint8_t*>(buffer);
  for (const PartRef part : {record.generic_descriptors, record.generic_values}) {
    if (!IsAbsent(part) && !IsHalfSet(part)) {
      Bytes bytes;
      // A failed read ends the call even if the first part has already been copied.
      LM_TRY(ReadRecordPart(*found.library, LibFile::kGnr, part, bytes, Status::ObjectNotFound));
      CopyOut(bytes, place);
      result = Status::Ok;
    }
    // The place moves on for a skipped part too. If the descriptors are half set with a length of
    // 120, the values still go to offset 120 and the first 120 bytes stay as they were.
    place += static_cast<uint16_t>(part.length);  // the size that the caller was told
  }
  return result;
}

Status GetGenerics(int16_t library_id, int32_t key, void* buffer) {
  Trace_Print("LM_Get_Gen_Descr_Val %ld(%d)", key, library_id);
  FoundObject found;
  LM_TRY(FindByKey(library_id, key, Status::ObjectNotFound, found));
  return ReadGenerics(found, buffer);
}

Status HandOutGenerics(int16_t library_id, int32_t key, void*& block) {
  Trace_Print("LM_Get_Generic for 'lib=%d, obj=%ld'", library_id, key);
  block = nullptr;
  FoundObject found;
  LM_TRY(FindListedByKey(library_id, key, found));
  // Both lengths count as unsigned 16-bit numbers, as in ReadGenerics, and are widened before they
  // are added, so 65,535 twice gives 131,070 without wrapping. The block starts as zeros, which
  // remain where a part is skipped.
  Bytes bytes(size_t{static_cast<uint16_t>(found.record.generic_descriptors.length)} +
              static_cast<uint16_t>(found.record.generic_values.length));
  // Two lengths of 0 skip the read, so the call succeeds with a null pointer instead of reporting
  // an absent part.
  if (!bytes.empty()) LM_TRY(ReadGenerics(found, bytes.data()));
  return HandOut(bytes, block);
}

// The caller's buffer must already have the size that LM_GET_INI_SIZE tells. It is written only
// after the whole part has been read.
Status GetInitialState(int16_t library_id, int32_t key, void* buffer) {
  FoundObject found;
  LM_TRY(FindListedByKey(library_id, key, found));
  const PartRef part = found.record.initial_state;
  if (IsAbsent(part)) return Status::PartAbsent;
  if (IsHalfSet(part)) return Lm_Error(Status::InconsistentPart);
  Bytes state;
  LM_TRY(ReadRecordPart(*found.library, LibFile::kIni, part, state));
  CopyOut(state, buffer);
  return Status::Ok;
}

Status GetInitialStateSize(int16_t library_id, int32_t key, int16_t& size) {
  // If the library cannot be opened, the caller's size is left as it was. Later failures leave it
  // 0.
  LM_TRY(Open_Lib(library_id, Access::kRead));
  size = 0;
  FoundObject found;
  LM_TRY(OpenAndFindByKey(library_id, key, found));
  const PartRef part = found.record.initial_state;
  if (IsHalfSet(part) || !std::in_range<uint16_t>(part.length)) return Status::InconsistentPart;
  // A length above 32,767 arrives as a negative number: 40,000 becomes -25,536, which the caller
  // must read as unsigned.
  size = static_cast<int16_t>(part.length);
  return Status::Ok;
}

Status GetSourcePath(int16_t library_id, int32_t key, std::span<char> path) {
  Trace_Print("LM_Get_Map_Path %d", library_id);
  // The path starts out empty, so it is a valid string after the failures below and for an object
  // that has no source name.
  path.front() = '\0';
  if (!Get_Lib_Descr(library_id)) return Status::LibraryNotFound;
  FoundObject found;
  LM_TRY(OpenAndFindByKey(library_id, key, found));
  Bytes stored;
  LM_TRY(ReadRecordPart(*found.library, LibFile::kMap, found.record.source_name, stored));
  if (stored.empty()) return Status::Ok;
  const std::string name(platform::ByteReader(stored).Field(stored.size()));
  // The stored name is joined to the library's present directory. A path that does not fit is
  // refused rather than cut.
  return platform::CopyWhole(found.library->directory + name, path) ? Status::Ok : Status::BufferLength;
}

Status GetSimpleObject(int16_t& library_id, char* name, int32_t& key, uint16_t& size, void*& text) {
  size = 0;
  text = nullptr;
  Trace_Print("Get_Simple_Object %s %ld(%d)", name, key, library_id);
  // A name that is too long is noted in the trace, and the search goes on with it. GetSymbol
  // refuses such a name.
  TraceLongName(name);
  FoundObject found;
  LM_TRY(Find_Object(library_id, name, key, found));
  const PartRef part = found.record.simple_object;
  if (part.length == 0) return Status::Ok;  // a text that was cleared keeps its position
  // The range test also turns away negative lengths, so the size casts below are sound.
  if (part.position == 0 || !std::in_range<uint16_t>(part.length)) return Status::InconsistentPart;
  RecordFile* fig = Open_Lib_btrv_file(*found.library, LibFile::kFig, Access::kRead);
  if (!fig) return Status::DiskError;

  // Callers get, and free, a block of the recorded size even when the read fails.
  Bytes bytes;
  const Status status = ReadPart(*fig, part.position, part.length, bytes);
  // A read that came back short is padded with zeros up to the recorded length.
  bytes.resize(static_cast<size_t>(part.length));
  LM_TRY(HandOut(bytes, text));
  size = static_cast<uint16_t>(bytes.size());
  // The read's own status comes back after the block is handed out, so the caller may have to free
  // a block although the call failed.
  return status;
}

}  // namespace

extern "C" {

// The pointers that the functions above take as references are tested for null in these exports,
// before they are followed.
LM_STATUS LM_GET_PIN_DESCRIPTORS(int16_t library_id, int32_t key, void** block) {
  return Export([&] { return block ? GetPinDescriptors(library_id, key, *block) : Status::BadParameter; });
}

LM_STATUS LM_GET_PIN(int16_t library_id, int32_t key, void** block, int16_t* has_numbering) {
  return Export([&] {
    return block && has_numbering ? GetPinsWithNumbering(library_id, key, *block, *has_numbering)
                                  : Status::BadParameter;
  });
}

LM_STATUS LM_GET_PIN_NUMBERING(int16_t library_id, int32_t position, int16_t size, void* buffer) {
  // A null buffer is refused further down, in ReadIntoBuffer, after the position and the library
  // have been checked.
  return Export([&] { return GetPinNumbering(library_id, position, size, buffer); });
}

LM_STATUS LM_GET_LOADING(int16_t library_id, int32_t position, int16_t size, void* buffer) {
  return Export([&] { return GetLoading(library_id, position, size, buffer); });
}

LM_STATUS LM_GET_GEN_DESCR_VAL(int16_t library_id, int32_t key, void* buffer) {
  return Export([&] { return buffer ? GetGenerics(library_id, key, buffer) : Status::BadParameter; });
}

LM_STATUS LM_GET_GENERIC(int16_t library_id, int32_t key, void** block) {
  return Export([&] { return block ? HandOutGenerics(library_id, key, *block) : Status::BadParameter; });
}

LM_STATUS LM_GET_INITIAL_STATE(int16_t library_id, int32_t key, void* buffer) {
  return Export([&] { return buffer ? GetInitialState(library_id, key, buffer) : Status::BadParameter; });
}

LM_STATUS LM_GET_INI_SIZE(int16_t library_id, int32_t key, int16_t* size) {
  return Export([&] { return size ? GetInitialStateSize(library_id, key, *size) : Status::BadParameter; });
}

LM_STATUS LM_GET_MAP_PATH(int16_t library_id, int32_t key, char* path) {
  return Export([&] {
    // The caller's buffer must have kLmPathSize bytes, since no size is passed in.
    return path ? GetSourcePath(library_id, key, {path, kLmPathSize}) : Status::BadParameter;
  });
}

LM_STATUS LM_GET_SIMPLE_OBJECT(int16_t* library_id, char* name, uint16_t* size, void** text, int32_t* key) {
  return Export([&] {
    if (!library_id || !size || !text || !key) return Status::BadParameter;
    return GetSimpleObject(*library_id, name, *key, *size, *text);
  });
}

}  // extern "C"

}  // namespace pexin::library
