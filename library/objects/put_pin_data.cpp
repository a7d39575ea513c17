// Changing what an object stores about its pins: descriptors, face contour, loading and numbering.

#include "library/core/messages.h"
#include "library/core/write_session.h"
#include "library/objects/edge.h"
#include "library/objects/parts.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

Status PutPinDescriptors(int16_t library_id, int32_t key, const LM_PIN_DESCRIPTOR* descriptors,
                         int16_t count) {
  Trace_Print("Put_Pin_Descriptors %ld(%d)", key, library_id);
  WriteSession session;
  LM_TRY(session.Open(library_id));
  LM_DIR_RECORD record;
  LM_TRY(Get_Dir_By_Key(session.lib().dir(), key, record));
  const auto reported = [&](Status status) {
    if (status == Status::InconsistentPart) return Lm_Error(Status::InvalidModel);
    // This call answers a failed seek with the bare error number.
    if (status == FileStatus(platform::Error::kInvalid)) return BareStatus(platform::Error::kInvalid);
    return status == Status::DiskError ? Lm_Error(status, Lib_File_Path(session.descr(), LibFile::kMod))
                                       : status;
  };

  PinBlock block;
  LM_TRY(reported(ReadPinBlock(session.lib().mod(), record, block)));
  const size_t pin_count = block.pins.pins.size();
  if (count < 0 || static_cast<size_t>(count) != pin_count) return Status::PinCountMismatch;
  // More descriptors than the block has room for would overwrite the pin names.
  if (pin_count > block.pins.descriptor_count) return Lm_Error(Status::InvalidModel);

  const Status status = RewriteInModelFile(session.lib(), record.model.position + int64_t{kModelHeaderSize},
                                           CallerBytes(descriptors, pin_count * sizeof(LM_PIN_DESCRIPTOR)));
  if (status != Status::Ok) Trace_Print("PPD2 write pin_descriptors");
  return reported(status);
}

Status PutFaceContour(int16_t library_id, int32_t key, ByteSpan contour, size_t first_size) {
  Trace_Print("put_face_contour %ld(%d)", key, library_id);
  if (contour.size() > kMaxPartSize) return Lm_Error(Status::BadParameter);
  WriteSession session;
  LM_TRY(session.Open(library_id));
  LM_DIR_RECORD record;
  LM_TRY(Get_Dir_By_Key(session.lib().dir(), key, record));
  LM_TRY(StoreContour(session.lib(), contour, first_size, record, EmptyPart::kRecord));
  return UpdateDir(session.lib().dir(), record);
}

// Has no access check, and leaves the library open.
Status PutPinRecord(int16_t library_id, int32_t key, PartRef LM_DIR_RECORD::*ref, const void* data,
                    uint16_t size, EmptyPart empty) {
  if (!data && size != 0) return Status::BadParameter;
  const LibHandle lib = Lib_Handle_Or_Open(library_id, Access::kWrite);
  if (!lib) return Status::LibraryNotFound;
  std::optional<WriteLock> lock;
  LM_TRY(WriteLock::Take(*lib->descr, lock));
  LM_DIR_RECORD record;
  LM_TRY(Get_Dir_By_Key(lib->dir(), key, record));

  // Of the same length, the record is rewritten in place, so nothing changes for a length of 0.
  PartRef& part = record.*ref;
  if (size == part.length && size == 0) return Status::Ok;
  if (size == part.length) {
    RecordFile& pin = lib->records(LibFile::kPin);
    Bytes stored;
    LM_TRY(ReadPart(pin, part.position, part.length, stored));
    return Btrv_Update(pin, CallerBytes(data, size));
  }
  LM_TRY(StorePart(*lib, LibFile::kPin, CallerBytes(data, size), part, empty));
  return UpdateDir(lib->dir(), record);
}

}  // namespace

extern "C" {

LM_STATUS LM_PUT_PIN_DESCRIPTORS(const void*, int16_t library_id, int32_t key,
                                 const LM_PIN_DESCRIPTOR* descriptors, int16_t count) {
  return Export([&] {
    if (!descriptors && count != 0) return Status::BadParameter;
    return PutPinDescriptors(library_id, key, descriptors, count);
  });
}

LM_STATUS LM_PUT_FACE_CONTOUR(const void*, int16_t library_id, int32_t key, const void* contour,
                              uint16_t first_size, uint16_t second_size) {
  return Export([&] {
    const size_t size = size_t{first_size} + second_size;
    if (!contour && size != 0) return Status::BadParameter;
    return PutFaceContour(library_id, key, CallerBytes(contour, size), first_size);
  });
}

LM_STATUS LM_PUT_PIN_LOADING(const void*, int16_t library_id, int32_t key, const void* loading,
                             uint16_t size) {
  return Export([&] {
    return PutPinRecord(library_id, key, &LM_DIR_RECORD::loading, loading, size, EmptyPart::kRecord);
  });
}

LM_STATUS LM_PUT_PIN_NUMBERING(int32_t, int16_t library_id, int32_t key, const void* numbering,
                               int16_t size) {
  return Export([&] {
    return PutPinRecord(library_id, key, &LM_DIR_RECORD::pin_numbering, numbering,
                        static_cast<uint16_t>(size), EmptyPart::kNoRecord);
  });
}

}  // extern "C"

}  // namespace pexin::library
