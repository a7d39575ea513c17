/*
 * Turns raw global memory into typed sheet tables and converts wires between SheetWire and their
 * packed records. DataOf finds the sheet's data, AllocateRecords gives a table its memory, and
 * EncodeWire and DecodeWire carry one wire to and from a byte stream. Those two must agree field
 * by field, and WireSize with both.
 */
#include "shared/sheet_tables.h"

#include <limits>

namespace pexin::editor {
namespace {

constexpr std::uint16_t kPolylineTag = 0x2401;

// Nine bytes stand before the points and a zero word after them, hence 11; two points give 4 * 2 +
// 11 = 19.
constexpr std::size_t WireSize(std::size_t points) { return 4 * points + 11; }

}  // namespace

SheetData* DataOf(const SchematicDocument& document) {
  const std::span<std::uint8_t> bytes = platform::GlobalBytes(document.data);
  return bytes.size() < sizeof(SheetData) ? nullptr : reinterpret_cast<SheetData*>(bytes.data());
}

bool AllocateRecords(SheetBlock& block, std::size_t count, std::size_t record_size) {
  if (count == 0) return true;
  // The block's counters are signed 16-bit, so 32767 records is the most.
  if (count > std::numeric_limits<std::int16_t>::max()) return false;
  block.memory = platform::AllocateGlobal(platform::Bytes(count * record_size));
  if (block.memory == 0) return false;
  block.used = block.allocated = static_cast<std::int16_t>(count);
  return true;
}

// Each point is stored relative to the one before it.
bool EncodeWire(const SheetWire& wire, platform::ByteWriter& out) {
  if (wire.points.empty() || wire.points.size() > SheetWire::kMaxPoints) return false;
  out.I16(wire.first_connection);
  out.I16(wire.last_connection);
  out.U16(static_cast<std::uint16_t>(WireSize(wire.points.size())));
  out.U16(kPolylineTag);
  // Stored less one, so that 256 points fit the byte as 255.
  out.U8(static_cast<std::uint8_t>(wire.points.size() - 1));
  SheetPoint previous{};
  for (const SheetPoint point : wire.points) {
    out.I16(static_cast<std::int16_t>(point.x - previous.x));
    out.I16(static_cast<std::int16_t>(point.y - previous.y));
    previous = point;
  }
  out.I16(0);
  return true;
}

std::optional<SheetWire> DecodeWire(platform::ByteReader& in) {
  SheetWire wire;
  wire.first_connection = in.I16();
  wire.last_connection = in.I16();
  const std::size_t size = in.U16();
  const std::uint16_t tag = in.U16();
  wire.points.resize(in.U8() + 1U);
  SheetPoint at{};
  for (SheetPoint& point : wire.points) {
    at.x = static_cast<std::int16_t>(at.x + in.I16());
    at.y = static_cast<std::int16_t>(at.y + in.I16());
    point = at;
  }
  // The closing word is read first, so that ok() covers that read too.
  if (in.I16() != 0 || !in.ok() || tag != kPolylineTag || size != WireSize(wire.points.size()))
    return std::nullopt;
  return wire;
}

}  // namespace pexin::editor
