// What a directory record says about its object, and storing and reading the parts that it points at.
#pragma once

#include "library/core/directory.h"
#include "library/core/open_libraries.h"
#include "library/formats/model_block.h"
#include "library/formats/object_image.h"

namespace pexin::library {

constexpr bool IsAbsent(PartRef part) { return part == PartRef{}; }
constexpr bool IsHalfSet(PartRef part) { return (part.position == 0) != (part.length == 0); }

// Whether the model block ends with the one byte behind its pin area. One with more has code there.
bool IsSymbolModel(const LM_DIR_RECORD& record);
// Such an object is never replaced without a question.
bool HasProtectedKind(const LM_DIR_RECORD& record);
// Whether the model block is long enough for a header, where the comment lies.
bool HasComment(const LM_DIR_RECORD& record);
LM_OBJ_TYPE ObjectType(const LM_DIR_RECORD& record);

// ---- Reading ----

// A model header with its pin area.
struct PinBlock {
  Bytes bytes;
  ModelPins pins;
};

// InconsistentPart when the record has no model or the block contradicts itself.
Status ReadPinBlock(platform::File& mod, const LM_DIR_RECORD& record, PinBlock& block);

// A part from one of the library's record files, which is opened when needed. An absent part gives no bytes,
// a half-set one InconsistentPart.
Status ReadRecordPart(Lib_Descr& library, LibFile file, PartRef part, Bytes& bytes,
                      Status if_unopenable = Status::DiskError);

// Both parts of the face contour; either may be empty.
Status ReadContour(Lib_Descr& library, const LM_DIR_RECORD& record, Bytes& bytes);

// Reads the stored object's pins and compares them with new ones.
Status CompareWithStoredPins(lib_handle& lib, const LM_DIR_RECORD& stored, const ModelPins& pins,
                             ByteSpan numbering, PinRule rule, ModelPins& stored_pins, LM_PIN_MATCH& match);

// ---- Storing ----
// These change only the record in memory; the caller commits it to the directory.

// As a new record. The writers of whole objects keep no record for a part of no bytes, but a part put on its
// own (a contour, a screen description, pin loading) is always a record, so that the object keeps its
// position (which its type and its model information tell).
enum class EmptyPart { kNoRecord, kRecord };
Status StorePart(lib_handle& lib, LibFile file, ByteSpan bytes, PartRef& part,
                 EmptyPart empty = EmptyPart::kNoRecord);
Status StoreModelBlock(lib_handle& lib, ByteSpan block, size_t pin_block_size, LM_DIR_RECORD& record);
Status StoreContour(lib_handle& lib, ByteSpan contour, size_t first_size, LM_DIR_RECORD& record,
                    EmptyPart empty = EmptyPart::kNoRecord);
// Model block, pin numbering and face contour.
Status StoreSymbolParts(lib_handle& lib, const DecodedImage& image, LM_DIR_RECORD& record);

// Converts the object's model block in place for use with a netlist; a failure is only a warning.
void Set_Port_Offsets(lib_handle& lib, const LM_DIR_RECORD& record);

// Overwrites bytes of the model file and waits until they are on the disk.
Status RewriteInModelFile(lib_handle& lib, int64_t offset, ByteSpan bytes);

}  // namespace pexin::library
