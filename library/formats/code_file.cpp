#include "library/formats/code_file.h"

#include <optional>
#include <utility>

#include "platform/text.h"

namespace pexin::library {
namespace {

using platform::ByteReader;
using platform::ByteSpan;

constexpr int64_t kHeaderSize = 28;
constexpr int64_t kEntrySize = 47;

struct Header {
  int64_t model_block_offset = 0;
  int64_t pin_area_size = 0;
  int64_t descriptors_offset = 0;
  int64_t tail_offset = 0;
  int64_t tail_size = 0;
  int32_t attribute = 0;
};

Header DecodeHeader(ByteReader& reader) {
  Header header;
  header.model_block_offset = reader.I32();
  header.pin_area_size = reader.I32();
  reader.Skip(sizeof(int32_t));
  header.descriptors_offset = reader.I32();
  header.tail_offset = reader.I32();
  header.tail_size = reader.I32();
  header.attribute = reader.I32();
  return header;
}

// A range that is not inside the file fails the reader.
ByteSpan TakeAt(ByteReader& file, int64_t offset, int64_t size) {
  if (size == 0) return {};
  if (offset < 0 || size < 0) file.Fail();
  file.Seek(static_cast<size_t>(offset));
  return file.Take(static_cast<size_t>(size));
}

// What lies behind the code has its offset stated as if the code were absent.
ByteSpan TakeFromTail(ByteReader& file, int64_t code_size, int64_t offset, int64_t size) {
  if (size != 0 && (offset < 0 || std::cmp_greater(size, kMaxPartSize))) file.Fail();
  return TakeAt(file, code_size + offset, size);
}

LM_CODE_FILE_ENTRY DecodeEntry(ByteReader& directory, ByteReader& file, int64_t code_size) {
  const auto next_range = [&] {
    const int32_t offset = directory.I32();
    return TakeFromTail(file, code_size, offset, directory.U16());
  };

  LM_CODE_FILE_ENTRY entry;
  entry.name = platform::ToUpper(directory.Field(kLmNameSize));
  if (entry.name.empty() || entry.name.size() == kLmNameSize) directory.Fail();
  entry.manufacturer = directory.I16();
  entry.technology = directory.I16();
  entry.loading = next_range();
  entry.numbering = next_range();
  entry.generic_values = next_range();
  return entry;
}

}  // namespace

CodeFileFault DecodeCodeFile(ByteSpan bytes, LM_CODE_FILE& code) {
  ByteReader file(bytes);
  const Header header = DecodeHeader(file);
  const int64_t model_count = (header.model_block_offset - kHeaderSize) / kEntrySize;
  ByteReader directory(TakeAt(file, kHeaderSize, model_count * kEntrySize));
  const int64_t code_size = std::ssize(bytes) - header.tail_offset - header.tail_size;
  if (!file.ok() || header.model_block_offset < kHeaderSize || header.pin_area_size < 0 || code_size < 0) {
    return CodeFileFault::kMalformed;
  }
  if (code_size == 0) return CodeFileFault::kNoCode;

  code.attribute = header.attribute;
  code.pin_block_size = kModelHeaderSize + static_cast<size_t>(header.pin_area_size);
  code.model_block =
      TakeAt(file, header.model_block_offset, static_cast<int64_t>(code.pin_block_size) + code_size);
  if (header.tail_size != 0) {
    code.generic_descriptors = TakeFromTail(file, code_size, header.descriptors_offset,
                                            header.tail_offset - header.descriptors_offset);
  }
  if (!file.ok()) return CodeFileFault::kMalformed;
  std::optional<ModelPins> pins = DecodeModelPins(code.model_block.first(code.pin_block_size));
  if (!pins) return CodeFileFault::kMalformed;
  code.pins = std::move(*pins);

  while (directory.remaining() > 0) code.models.push_back(DecodeEntry(directory, file, code_size));
  if (!directory.ok()) return CodeFileFault::kMalformed;
  return file.ok() ? CodeFileFault::kNone : CodeFileFault::kModelDataMissing;
}

}  // namespace pexin::library
