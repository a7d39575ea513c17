// Access to the tables of a sheet in the editor's document, for the generator and the editor alike. Link with
// `sheet_tables`.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "platform/bytes.h"
#include "platform/global_memory.h"
#include "shared/schematic_editor.h"

namespace pexin::editor {

// Null while the document has no data.
SheetData* DataOf(const SchematicDocument& document);

// The records of a table that are in use.
template <typename Record>
std::span<Record> RecordsOf(const SheetBlock& block) {
  const std::span<std::uint8_t> bytes = platform::GlobalBytes(block.memory);
  const auto used = static_cast<std::size_t>(std::max(0, +block.used));
  return {reinterpret_cast<Record*>(bytes.data()), std::min(used, bytes.size() / sizeof(Record))};
}

// Gives an empty table `count` zero-filled records, all in use. False without memory or beyond a 16-bit
// count.
[[nodiscard]] bool AllocateRecords(SheetBlock& block, std::size_t count, std::size_t record_size);

// One wire of SheetData::wires, where those of a net follow each other.
struct SheetWire {
  static constexpr std::size_t kMaxPoints = 256;

  std::int16_t first_connection = 0;  // The connections at its first and its last point.
  std::int16_t last_connection = 0;
  std::vector<SheetPoint> points;
};

// False, with nothing written, for a wire without points or with too many.
[[nodiscard]] bool EncodeWire(const SheetWire& wire, platform::ByteWriter& out);
std::optional<SheetWire> DecodeWire(platform::ByteReader& in);

}  // namespace pexin::editor
