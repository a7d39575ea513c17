/*
 * Checks record layouts, turns them into bytes and back, and extracts key values from records.
 * EncodeLayout and DecodeLayout walk the same fields in the same order, so a change to one needs
 * the same change in the other. KeyValue yields a key's bytes as stored, and SortableValue
 * rearranges such bytes for plain byte comparison.
 */
#include "platform/records/layout.h"

#include <algorithm>

namespace pexin::records {
namespace {

constexpr size_t kMaxKeys = 24;
constexpr size_t kMaxSegments = 8;

bool IsValid(const Key& key, uint16_t record_length) {
  if (key.segments.empty() || key.segments.size() > kMaxSegments) return false;
  return std::ranges::all_of(key.segments, [&](const Segment& segment) {
    // Both operands are promoted to int, so the sum cannot wrap: offset 65535 and length 1 give
    // 65536, beyond every possible record length.
    return segment.length > 0 && segment.offset + segment.length <= record_length &&
           segment.type <= SegmentType::kAutoincrement &&
           (segment.type != SegmentType::kAutoincrement || key.segments.size() == 1);
  });
}

}  // namespace

bool IsValid(const Layout& layout) {
  return layout.record_length > 0 && layout.keys.size() <= kMaxKeys &&
         std::ranges::all_of(layout.keys, [&](const Key& key) { return IsValid(key, layout.record_length); });
}

bool Accepts(const Layout& layout, size_t record_length) {
  if (!layout.variable) return record_length == layout.record_length;
  for (const Key& key : layout.keys) {
    for (const Segment& segment : key.segments) {
      if (size_t{segment.offset} + segment.length > record_length) return false;
    }
  }
  return true;
}

Bytes EncodeLayout(const Layout& layout) {
  platform::ByteWriter out;
  out.U16(layout.record_length);
  out.U8(layout.variable);
  out.U8(static_cast<uint8_t>(layout.keys.size()));
  for (const Key& key : layout.keys) {
    out.U8(key.duplicates);
    out.U8(key.modifiable);
    out.U8(static_cast<uint8_t>(key.segments.size()));
    for (const Segment& segment : key.segments) {
      out.U16(segment.offset);
      out.U16(segment.length);
      out.U8(static_cast<uint8_t>(segment.type));
    }
  }
  return out.Finish();
}

std::optional<Layout> DecodeLayout(ByteSpan stored) {
  platform::ByteReader in(stored);
  Layout layout;
  layout.record_length = in.U16();
  layout.variable = in.U8() != 0;
  layout.keys.resize(in.U8());
  for (Key& key : layout.keys) {
    key.duplicates = in.U8() != 0;
    key.modifiable = in.U8() != 0;
    key.segments.resize(in.U8());
    // A braced list is evaluated left to right, which keeps these three reads in the order
    // EncodeLayout wrote them.
    for (Segment& segment : key.segments) segment = {in.U16(), in.U16(), static_cast<SegmentType>(in.U8())};
  }
  // Each count came from a single byte, so even damaged input resizes a vector to at most 255
  // before it is rejected here.
  if (!in.ok() || !IsValid(layout)) return std::nullopt;
  return layout;
}

Bytes KeyValue(const Key& key, ByteSpan record) {
  Bytes value;
  for (const Segment& segment : key.segments) {
    const ByteSpan part = record.subspan(segment.offset, segment.length);
    value.insert(value.end(), part.begin(), part.end());
  }
  return value;
}

Bytes SortableValue(const Key& key, ByteSpan value) {
  size_t length = 0;
  for (const Segment& segment : key.segments) length += segment.length;
  Bytes sortable(length);
  // Padding comes before the reversal: for a two-byte number the single byte 05 becomes 05 00 and
  // then 00 05, still 5.
  std::copy_n(value.begin(), std::min(length, value.size()), sortable.begin());
  auto start = sortable.begin();
  for (const Segment& segment : key.segments) {
    // Putting the high byte first makes byte order numeric: 255 goes from FF 00 to 00 FF, and 256
    // from 00 01 to 01 00, which sorts after it.
    if (segment.type != SegmentType::kString) std::reverse(start, start + segment.length);
    start += segment.length;
  }
  return sortable;
}

}  // namespace pexin::records
