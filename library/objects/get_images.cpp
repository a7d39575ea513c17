// Putting an object's parts together again as a symbol, a block image, or a block's contents and one sheet.

#include <optional>
#include <utility>

#include "library/core/dos_file.h"
#include "library/formats/block_data.h"
#include "library/objects/block_store.h"
#include "library/objects/edge.h"
#include "library/objects/lookup.h"
#include "library/objects/parts.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

// Shows a message for an inconsistent part alone. Other failures pass through with their status
// and no message from here.
Status Reported(Status status) { return status == Status::InconsistentPart ? Lm_Error(status) : status; }

// What GetSymbol and GetBlock both need of an object. An absent part stays empty, and the first
// size of the contour is the length in the directory record, not the size of the bytes read.
struct SymbolParts {
  PinBlock model;
  Bytes numbering;
  Bytes contour;
  size_t contour_first_size = 0;

  bool empty() const { return model.bytes.empty() && numbering.empty() && contour.empty(); }
  ObjectImage image() const { return {model.bytes, numbering, contour, contour_first_size}; }
};

Status ReadModel(const FoundObject& found, PinBlock& model) {
  // An object without a model is fine here. Returning now also keeps it from the size check at the
  // end, where taking the header's size from no bytes would wrap around to a huge number.
  if (IsAbsent(found.record.model)) return Status::Ok;
  platform::File* mod = Open_Lib_dos_file(*found.library, LibFile::kMod, Access::kRead);
  if (!mod) return Status::DiskError;
  const Status status = ReadPinBlock(*mod, found.record, model);
  if (status == Status::DiskError) Trace_Print("read from MOD");
  // An invalid model file gets a message that names the library by its id, before the status is
  // returned like any other.
  if (status == FileStatus(platform::Error::kInvalid)) {
    File_Error(platform::Error::kInvalid,
               platform::Format(Load_Text(Text::kModFileOfLibrary), found.library->id));
  }
  LM_TRY(status);
  // An image's head has 16 bits for the size of the pin area.
  return model.bytes.size() - kModelHeaderSize > kMaxPartSize ? Status::BufferLength : Status::Ok;
}

Status ReadSymbolParts(const FoundObject& found, SymbolParts& parts) {
  LM_TRY(Reported(ReadModel(found, parts.model)));
  LM_TRY(
      Reported(ReadRecordPart(*found.library, LibFile::kPin, found.record.pin_numbering, parts.numbering)));
  LM_TRY(Reported(ReadContour(*found.library, found.record, parts.contour)));
  parts.contour_first_size = static_cast<size_t>(found.record.contour.length);
  return Status::Ok;
}

// A replaced block is deleted. So the record is read again, in a view of the directory that keeps a writer in
// another process from replacing the block until it has been read.
Status ReadSchematicBlock(FoundObject& found, Bytes& block) {
  // An object without a block is spared the opening of two files.
  if (IsAbsent(found.record.block)) return Status::Ok;
  RecordFile* dir = Open_Lib_btrv_file(*found.library, LibFile::kDir, Access::kRead);
  RecordFile* blk = Open_Lib_btrv_file(*found.library, LibFile::kBlk, Access::kRead);
  if (!dir || !blk) return Status::DiskError;
  Transaction view;
  // The view must begin before the record is read again. Otherwise the block could be replaced
  // between the two reads, and the position would lead to a deleted record.
  LM_TRY(view.Begin(*dir));
  // This overwrites the caller's record, so what the caller takes from it afterwards, such as the
  // trailer length, belongs to the block read here.
  LM_TRY(Get_Dir_By_Key(*dir, found.record.key, found.record));
  if (IsHalfSet(found.record.block)) return Lm_Error(Status::InconsistentPart);
  // The block may have been removed since the first lookup. That is a success with no bytes.
  if (!IsAbsent(found.record.block)) LM_TRY(Get_Blk_Record(*blk, found.record.block, block));
  return view.Commit();
}

Status GetSymbol(int16_t& library_id, char* name, int32_t& key, char* second_name, uint16_t& size,
                 void*& symbol) {
  Trace_Print("Get_Symbol %s %ld(%d)", name, key, library_id);
  // Outputs are cleared before anything can fail, so an early return leaves no stale pointer with
  // the caller.
  size = 0;
  symbol = nullptr;
  LM_TRY(RefuseLongName(name));
  FoundObject found;
  LM_TRY(Find_Object(library_id, name, key, found));
  // Given even when the object turns out to have no symbol.
  if (second_name) PutName(found.record.second_name, second_name);

  SymbolParts parts;
  LM_TRY(ReadSymbolParts(found, parts));
  if (parts.empty()) return Status::Ok;
  const Bytes bytes = EncodeSymbol(parts.image());
  // The caller's size has 16 bits, so a symbol of more than 65,535 bytes is refused. The test
  // comes before the block is allocated, so nothing is left to free.
  if (!std::in_range<uint16_t>(bytes.size())) return Status::BufferLength;
  LM_TRY(HandOut(bytes, symbol));
  size = static_cast<uint16_t>(bytes.size());
  return Status::Ok;
}

// Finds the object by key alone, and builds one image from the symbol parts and the schematic
// block. An object with neither succeeds with a null pointer and size 0.
Status GetBlock(int16_t& library_id, int32_t key, int32_t& size, void*& out) {
  Trace_Print("Get_Block %ld(%d)", key, library_id);
  size = 0;
  out = nullptr;
  FoundObject found;
  LM_TRY(Find_Object(library_id, nullptr, key, found));
  Bytes block;
  // Read before the symbol parts, because it refreshes the record. The parts and the trailer
  // length below then come from that newer record.
  LM_TRY(ReadSchematicBlock(found, block));
  SymbolParts parts;
  LM_TRY(ReadSymbolParts(found, parts));
  if (parts.empty() && block.empty()) return Status::Ok;

  // Without a block, whatever trailer length the record holds is ignored.
  const int32_t trailer_size = block.empty() ? 0 : found.record.block_trailer_length;
  if (trailer_size < 0 || trailer_size > std::ssize(block)) return Lm_Error(Status::InconsistentPart);
  const ByteSpan trailer = ByteSpan(block).last(static_cast<size_t>(trailer_size));
  ObjectImage image = parts.image();
  image.trailer_size = UsedTrailerSize(trailer);
  // The unused end of the trailer is left out. With a block of 1,000 bytes, a trailer of 200 and
  // 150 of those in use, the image gets the first 1000 - 200 + 150 = 950 bytes.
  image.block = ByteSpan(block).first(block.size() - trailer.size() + image.trailer_size);

  const Bytes bytes = EncodeBlockImage(image);
  LM_TRY(HandOut(bytes, out));
  size = static_cast<int32_t>(bytes.size());
  return Status::Ok;
}

// A sheet's length is not stored: the caller gets the sheet area from the sheet on, padded to the area's
// size.
Status AppendSheet(ByteSpan block, int16_t sheet, platform::ByteWriter& result) {
  const std::optional<SheetTable> table = DecodeSheetTable(block);
  if (!table) return Lm_Error(Status::InconsistentPart);
  // Sheets count from 1, and sheet 1 has the first offset. The number must not be 0 here, which
  // GetContentsAndSheet sees to by calling only for other values.
  if (sheet < 0 || sheet > std::ssize(table->offsets)) return Lm_Error(Status::MissingSheet);
  const size_t offset = table->offsets[static_cast<size_t>(sheet - 1)];
  // With an area of 10,000 bytes and a sheet at 3,000, this appends 7,000 bytes and then 3,000
  // zeros. The result has the area's size for every sheet.
  result.Append(table->area.subspan(offset));
  result.Zeros(offset);
  return Status::Ok;
}

Status GetContentsAndSheet(int16_t& library_id, int32_t key, int16_t with_contents, int16_t sheet,
                           void*& out) {
  Trace_Print("Get_Cont_And_Sheet %ld(%d) %d", key, library_id, sheet);
  out = nullptr;
  // Nothing is asked for, so this succeeds before the object is even looked up.
  if (with_contents == 0 && sheet == 0) return Status::Ok;
  FoundObject found;
  LM_TRY(Find_Object(library_id, nullptr, key, found));
  Bytes block;
  LM_TRY(ReadSchematicBlock(found, block));
  if (block.empty()) return Status::Ok;

  const std::optional<ByteSpan> contents = BlockContents(block);
  if (!contents) return Lm_Error(Status::InconsistentPart);
  platform::ByteWriter result;
  // The contents come first and the sheet follows directly. Only the value 1 adds the contents,
  // and a result with no bytes leaves the caller a null pointer.
  if (with_contents == 1) result.Append(*contents);
  if (sheet != 0) LM_TRY(AppendSheet(block, sheet, result));
  return HandOut(result.bytes(), out);
}

}  // namespace

extern "C" {

LM_STATUS LM_GET_SYMBOL(int16_t* library_id, char* name, uint16_t* size, void** symbol, char* second_name,
                        int32_t* key) {
  return Export([&] {
    // The second name may be null, as GetSymbol fills it only when it is given.
    if (!library_id || !size || !symbol || !key) return Status::BadParameter;
    return GetSymbol(*library_id, name, *key, second_name, *size, *symbol);
  });
}

LM_STATUS LM_GET_BLOCK(int16_t* library_id, int32_t key, int32_t* size, void** image) {
  return Export([&] {
    return library_id && size && image ? GetBlock(*library_id, key, *size, *image) : Status::BadParameter;
  });
}

LM_STATUS LM_GET_CONT_AND_SHEET(int16_t* library_id, int32_t key, int16_t with_contents, int16_t sheet,
                                void** data) {
  return Export([&] {
    if (!library_id || !data) return Status::BadParameter;
    return GetContentsAndSheet(*library_id, key, with_contents, sheet, *data);
  });
}

}  // extern "C"

}  // namespace pexin::library
