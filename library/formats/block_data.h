// What the library manager knows of the inside of a schematic block.
//
// The block begins with its contents, whose first four bytes give their size. Behind them lie a count of
// sheets, a table with each sheet's offset, and the sheet area. The block's last bytes are its trailer.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/bytes.h"

namespace pexin::library {

// Nothing when the contents are longer than the block.
std::optional<platform::ByteSpan> BlockContents(platform::ByteSpan block);

struct SheetTable {
  std::vector<size_t> offsets;  // each within the area
  platform::ByteSpan area;
};

std::optional<SheetTable> DecodeSheetTable(platform::ByteSpan block);

// How much of a trailer is in use: what it says itself, or all of it when it says nothing or too much.
size_t UsedTrailerSize(platform::ByteSpan trailer);

}  // namespace pexin::library
