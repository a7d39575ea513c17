#include "platform/bytes.h"

namespace pexin::platform {

void ByteReader::Seek(size_t position) {
  if (position > bytes_.size()) Fail();
  if (ok_) position_ = position;
}

ByteSpan ByteReader::Take(size_t count) {
  if (count > remaining()) Fail();
  if (!ok_) return {};
  position_ += count;
  return bytes_.subspan(position_ - count, count);
}

std::string_view ByteReader::Field(size_t width) {
  const std::string_view field = AsText(Take(width));
  return field.substr(0, field.find('\0'));
}

std::string_view ByteReader::Text() {
  const size_t length = AsText(bytes_.subspan(position_)).find('\0');
  if (length == std::string_view::npos) Fail();
  return Field(length + 1);
}

uint64_t ByteReader::Number(size_t width) {
  const ByteSpan bytes = Take(width);
  uint64_t value = 0;
  for (size_t i = bytes.size(); i-- > 0;) value = value << 8 | bytes[i];
  return value;
}

void ByteWriter::Append(ByteSpan bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

void ByteWriter::Zeros(size_t count) { bytes_.resize(bytes_.size() + count); }

void ByteWriter::Field(std::string_view text, size_t width) {
  text = text.substr(0, width);
  Append(AsBytes(text));
  Zeros(width - text.size());
}

void ByteWriter::Text(std::string_view text) { Field(text, text.size() + 1); }

void ByteWriter::Number(uint64_t value, size_t width) {
  for (size_t i = 0; i < width; ++i, value >>= 8) bytes_.push_back(static_cast<uint8_t>(value));
}

void ByteWriter::Set(size_t position, uint64_t value, size_t width) {
  for (size_t i = 0; i < width; ++i, value >>= 8) bytes_.at(position + i) = static_cast<uint8_t>(value);
}

}  // namespace pexin::platform
