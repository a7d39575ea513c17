#include "library/objects/parts.h"

#include <utility>

#include "library/core/data_file.h"
#include "library/core/dos_file.h"

namespace pexin::library {
namespace {

int64_t PinBlockSize(const LM_DIR_RECORD& record) {
  return int64_t{record.model_reference} - record.model.position;
}

}  // namespace

bool IsSymbolModel(const LM_DIR_RECORD& record) { return PinBlockSize(record) + 1 == record.model.length; }

bool HasProtectedKind(const LM_DIR_RECORD& record) { return record.kind == 1 || record.kind == 2; }

bool HasComment(const LM_DIR_RECORD& record) {
  return record.model.position != 0 && std::cmp_greater_equal(record.model.length, kModelHeaderSize);
}

LM_OBJ_TYPE ObjectType(const LM_DIR_RECORD& record) {
  const bool contour = record.contour.position != 0;
  if (!IsAbsent(record.model) && !IsSymbolModel(record))
    return contour ? kLmTypeCodeWithContour : kLmTypeCode;
  if (record.netlist.position == 0) return kLmTypeSymbol;
  if (record.block.position == 0) return contour ? kLmTypeNetlistWithContour : kLmTypeNetlist;
  return contour ? kLmTypeNetlistWithContourAndBlock : kLmTypeNetlistWithBlock;
}

Status ReadPinBlock(platform::File& mod, const LM_DIR_RECORD& record, PinBlock& block) {
  const int64_t size = PinBlockSize(record);
  if (record.model.position == 0 || size <= 0 || size > record.model.length) return Status::InconsistentPart;
  LM_TRY(ReadRange(mod, record.model.position, size, block.bytes));
  std::optional<ModelPins> pins = DecodeModelPins(block.bytes);
  if (!pins) return Status::InconsistentPart;
  block.pins = std::move(*pins);
  return Status::Ok;
}

Status ReadRecordPart(Lib_Descr& library, LibFile file, PartRef part, Bytes& bytes, Status if_unopenable) {
  bytes.clear();
  if (IsAbsent(part)) return Status::Ok;
  if (IsHalfSet(part)) return Status::InconsistentPart;
  RecordFile* records = Open_Lib_btrv_file(library, file, Access::kRead);
  return records ? ReadPart(*records, part.position, part.length, bytes) : if_unopenable;
}

Status ReadContour(Lib_Descr& library, const LM_DIR_RECORD& record, Bytes& bytes) {
  const int32_t first = record.contour.length;
  const int32_t second = record.contour_second_length;
  if (!std::in_range<uint16_t>(first) || !std::in_range<uint16_t>(second)) return Status::InconsistentPart;
  // A contour put on its own is a record even when it is empty; it reads back as no bytes.
  if (record.contour.position != 0 && first + second == 0) {
    bytes.clear();
    return Status::Ok;
  }
  return ReadRecordPart(library, LibFile::kSym, {record.contour.position, first + second}, bytes);
}

Status CompareWithStoredPins(lib_handle& lib, const LM_DIR_RECORD& stored, const ModelPins& pins,
                             ByteSpan numbering, PinRule rule, ModelPins& stored_pins, LM_PIN_MATCH& match) {
  PinBlock block;
  const Status status = ReadPinBlock(lib.mod(), stored, block);
  if (status == Status::DiskError) Trace_Print(rule == PinRule::kCode ? "read code" : "model data");
  LM_TRY(status);

  Bytes stored_numbering;
  if (!numbering.empty() && stored.pin_numbering.length != 0) {
    LM_TRY(ReadRecordPart(*lib.descr, LibFile::kPin, stored.pin_numbering, stored_numbering));
  }
  stored_pins = std::move(block.pins);
  match = ComparePins(stored_pins, stored_numbering, pins, numbering, rule);
  return Status::Ok;
}

Status StorePart(lib_handle& lib, LibFile file, ByteSpan bytes, PartRef& part, EmptyPart empty) {
  part = {.length = static_cast<int32_t>(bytes.size())};
  if (bytes.empty() && empty == EmptyPart::kNoRecord) return Status::Ok;
  return Insert_With_Position(lib.records(file), bytes, part.position);
}

Status StoreModelBlock(lib_handle& lib, ByteSpan block, size_t pin_block_size, LM_DIR_RECORD& record) {
  LM_TRY(Append_To_MOD(lib, block, record.model.position));
  record.model.length = static_cast<int32_t>(block.size());
  record.model_reference = record.model.position + static_cast<int32_t>(pin_block_size);
  return Status::Ok;
}

Status StoreContour(lib_handle& lib, ByteSpan contour, size_t first_size, LM_DIR_RECORD& record,
                    EmptyPart empty) {
  LM_TRY(StorePart(lib, LibFile::kSym, contour, record.contour, empty));
  record.contour.length = static_cast<int32_t>(first_size);
  record.contour_second_length = static_cast<int32_t>(contour.size() - first_size);
  return Status::Ok;
}

Status StoreSymbolParts(lib_handle& lib, const DecodedImage& image, LM_DIR_RECORD& record) {
  LM_TRY(StoreModelBlock(lib, image.model_block, image.pin_block.size(), record));
  LM_TRY(StorePart(lib, LibFile::kPin, image.numbering, record.pin_numbering));
  return StoreContour(lib, image.contour, image.contour_first_size, record);
}

void Set_Port_Offsets(lib_handle& lib, const LM_DIR_RECORD& record) {
  PinBlock block;
  if (ReadPinBlock(lib.mod(), record, block) == Status::Ok) {
    const PortOffsets outcome = ConvertPortOffsets(block.bytes);
    if (outcome == PortOffsets::kAlreadySet) return;
    if (outcome == PortOffsets::kConverted &&
        RewriteInModelFile(lib, record.model.position, block.bytes) == Status::Ok) {
      return;
    }
  }
  Lm_Warning(Status::PortOffsetsFailed);
}

Status RewriteInModelFile(lib_handle& lib, int64_t offset, ByteSpan bytes) {
  LM_TRY(WriteRange(lib.mod(), offset, bytes));
  return lib.mod().Sync() ? Status::Ok : Status::DiskError;
}

}  // namespace pexin::library
