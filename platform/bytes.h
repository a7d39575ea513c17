// Little-endian reading and writing of stored and exchanged records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace pexin::platform {

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

inline ByteSpan AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(ByteSpan bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Never reads outside its bytes. The first read or move that would do so fails the reader for good: it and
// all later reads give zero or nothing, so a decoder can read a whole record and ask ok() once. A loop over a
// stored count must test ok(), or compare the count with remaining() first.
class ByteReader {
 public:
  explicit ByteReader(ByteSpan bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  size_t position() const { return position_; }
  size_t remaining() const { return ok_ ? bytes_.size() - position_ : 0; }

  // For a decoder that finds a value it cannot accept.
  void Fail() { ok_ = false; }
  void Seek(size_t position);
  void Skip(size_t count) { Take(count); }

  uint8_t U8() { return static_cast<uint8_t>(Number(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Number(2)); }
  int16_t I16() { return static_cast<int16_t>(Number(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Number(4)); }
  int32_t I32() { return static_cast<int32_t>(Number(4)); }
  int64_t I64() { return static_cast<int64_t>(Number(8)); }

  ByteSpan Take(size_t count);
  // A field of that width: the text up to its first NUL, or all of it.
  std::string_view Field(size_t width);
  // A NUL-terminated text; the NUL is consumed, and a missing one fails the reader.
  std::string_view Text();

 private:
  uint64_t Number(size_t width);

  ByteSpan bytes_;
  size_t position_ = 0;
  bool ok_ = true;
};

class ByteWriter {
 public:
  size_t size() const { return bytes_.size(); }
  const Bytes& bytes() const { return bytes_; }
  Bytes Finish() { return std::move(bytes_); }

  void U8(uint8_t value) { bytes_.push_back(value); }
  void U16(uint16_t value) { Number(value, 2); }
  void I16(int16_t value) { U16(static_cast<uint16_t>(value)); }
  void U32(uint32_t value) { Number(value, 4); }
  void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  void I64(int64_t value) { Number(static_cast<uint64_t>(value), 8); }

  void Append(ByteSpan bytes);
  void Zeros(size_t count);
  // A field of that width: the text, cut to the width and padded with NULs.
  void Field(std::string_view text, size_t width);
  // The text and a NUL.
  void Text(std::string_view text);

  // Overwrite a number written before; a position outside the bytes throws.
  void SetU16(size_t position, uint16_t value) { Set(position, value, 2); }
  void SetU32(size_t position, uint32_t value) { Set(position, value, 4); }

 private:
  void Number(uint64_t value, size_t width);
  void Set(size_t position, uint64_t value, size_t width);

  Bytes bytes_;
};

}  // namespace pexin::platform
