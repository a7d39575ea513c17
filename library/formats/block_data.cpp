#include "library/formats/block_data.h"

#include <algorithm>

namespace pexin::library {
namespace {

using platform::ByteReader;
using platform::ByteSpan;

constexpr size_t kSheetEntrySize = 6;
constexpr size_t kUsedTrailerSizeOffset = 6;

}  // namespace

std::optional<ByteSpan> BlockContents(ByteSpan block) {
  ByteReader reader(block);
  const uint32_t size = reader.U32();
  if (!reader.ok() || size > block.size()) return std::nullopt;
  return block.first(size);
}

std::optional<SheetTable> DecodeSheetTable(ByteSpan block) {
  const std::optional<ByteSpan> contents = BlockContents(block);
  if (!contents) return std::nullopt;

  ByteReader reader(block.subspan(contents->size()));
  const int16_t count = reader.I16();
  if (count < 0) return std::nullopt;
  SheetTable table;
  for (int i = 0; i < count && reader.ok(); ++i) {
    table.offsets.push_back(ByteReader(reader.Take(kSheetEntrySize)).U32());
  }
  table.area = reader.Take(reader.remaining());

  const auto outside = [&](size_t offset) { return offset > table.area.size(); };
  if (!reader.ok() || std::ranges::any_of(table.offsets, outside)) return std::nullopt;
  return table;
}

size_t UsedTrailerSize(ByteSpan trailer) {
  ByteReader reader(trailer);
  reader.Seek(kUsedTrailerSizeOffset);
  const size_t used = reader.U16();
  return reader.ok() ? std::min(used, trailer.size()) : trailer.size();
}

}  // namespace pexin::library
