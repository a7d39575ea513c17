#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/bytes.h"

namespace pexin::records {

using platform::Bytes;
using platform::ByteSpan;

enum class SegmentType : uint8_t {
  kString,         // compares as bytes over its full length
  kBinary,         // compares as an unsigned little-endian number
  kAutoincrement,  // like kBinary; an insert turns 0 into the highest value + 1. Its key's only segment
};

// A range of the record's fixed part.
struct Segment {
  uint16_t offset = 0;
  uint16_t length = 0;
  SegmentType type = SegmentType::kString;

  bool operator==(const Segment&) const = default;
};

struct Key {
  std::vector<Segment> segments;
  bool duplicates = false;
  bool modifiable = false;

  bool operator==(const Key&) const = default;
};

// What a record file is created with. Keys are numbered by their place in `keys`.
struct Layout {
  uint16_t record_length = 0;  // of the fixed part, in a variable file
  bool variable = false;
  std::vector<Key> keys;

  bool operator==(const Layout&) const = default;
};

bool IsValid(const Layout& layout);

// Whether a record of this length may be stored. A variable record need only hold its keys.
bool Accepts(const Layout& layout, size_t record_length);

Bytes EncodeLayout(const Layout& layout);
std::optional<Layout> DecodeLayout(ByteSpan stored);

// The key's segments as they stand in the record, one after the other. The record must hold them.
Bytes KeyValue(const Key& key, ByteSpan record);

// A key value, cut or zero-padded to the key's length, in the form in which byte order is key order.
Bytes SortableValue(const Key& key, ByteSpan value);

}  // namespace pexin::records
