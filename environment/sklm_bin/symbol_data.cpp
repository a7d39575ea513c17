/*
 * Builds and reads the library manager's record of a symbol. The parts follow one another:
 * LM_SYMBOL_DATA, the model header, pin descriptors, pin names, a zero byte, pin numbers, pin
 * places and the image bytes. EncodeSymbolData makes the variable parts first, because the head
 * holds their sizes and offsets. DecodeSymbolData takes back only the pin names and the image, as
 * views into its input.
 */
#include "environment/sklm_bin/symbol_data.h"

#include <algorithm>
#include <cstring>

#include "platform/format.h"
#include "shared/library.h"

namespace pexin::sklm_bin {
namespace {

using platform::ByteReader;
using platform::Bytes;
using platform::ByteWriter;

// The size of a port table whose offsets have not been set yet.
constexpr int kPortTableHead = 4;
// Bytes for each pin, so three pins give a table of 4 + 3 * 10 = 34.
constexpr int kPortTableEntry = 10;
constexpr uint8_t kOnlySection = 1;

template <typename Record>
void WriteRecord(ByteWriter& out, const Record& record) {
  out.Append({reinterpret_cast<const uint8_t*>(&record), sizeof record});
}

// The header is a copy, so the comment can be filled in here. A longer comment is cut to the
// field; a shorter one leaves zeros after it.
void WriteRecord(ByteWriter& out, LM_MODEL_HEADER header, std::string_view comment) {
  std::ranges::copy(comment.substr(0, sizeof header.comment), header.comment);
  WriteRecord(out, header);
}

// Copies the bytes out, so the data needs no alignment. When too few are left the record stays all
// zero and the reader's state tells of the failure.
template <typename Record>
Record ReadRecord(ByteReader& in) {
  Record record = {};
  const auto bytes = in.Take(sizeof record);
  if (in.ok()) std::memcpy(&record, bytes.data(), sizeof record);
  return record;
}

// The model's header and pin area.
Bytes Model(const std::vector<SymbolImagePin>& pins, std::string_view comment) {
  // Collected before the header is written, since the header states their size.
  ByteWriter names;
  for (const SymbolImagePin& pin : pins) names.Text(pin.name);
  const auto count = static_cast<int16_t>(pins.size());
  ByteWriter out;
  WriteRecord(out,
              LM_MODEL_HEADER{.descriptor_count = count,
                              .pin_count = count,
                              .port_table_size = kPortTableHead + kPortTableEntry * count,
                              .pin_names_size = static_cast<int16_t>(names.size()),
                              .section_count = 1},
              comment);
  for (const SymbolImagePin& pin : pins) {
    WriteRecord(out, LM_PIN_DESCRIPTOR{.flags = DirectionBits(pin.direction), .section = kOnlySection});
  }
  out.Append(names.bytes());
  return out.Finish();
}

// Left out when no pin has a number, so that the symbol still fits a model whose pins have.
Bytes Numbering(const std::vector<SymbolImagePin>& pins, platform::ByteSpan carried) {
  // Carried numbers are used only when their size fits this image: 12 bytes for three pins. Any
  // other size gives no numbering.
  if (std::ranges::all_of(pins, [](const SymbolImagePin& pin) { return pin.number.empty(); }))
    return carried.size() == sizeof(LM_PIN_NUMBERING) * pins.size() ? Bytes(carried.begin(), carried.end())
                                                                    : Bytes();
  // Numbers are set to the right in four characters, so "7" becomes three blanks and a 7. A pin
  // without a number gets four blanks and keeps its place in the row.
  ByteWriter out;
  for (const SymbolImagePin& pin : pins)
    out.Field(platform::Format("%4s", pin.number), sizeof(LM_PIN_NUMBERING));
  return out.Finish();
}

// The contour's first part. The library manager takes an empty one for damage.
Bytes PinPlaces(const std::vector<SymbolImagePin>& pins) {
  if (pins.empty()) return Bytes(kLmContourEntrySize);
  ByteWriter out;
  for (const SymbolImagePin& pin : pins) {
    out.U8(static_cast<uint8_t>(pin.side));
    out.I16(static_cast<int16_t>(pin.position));
  }
  return out.Finish();
}

}  // namespace

Bytes EncodeSymbolData(const SymbolImage& image, platform::ByteSpan image_bytes,
                       const CarriedParts& carried) {
  const Bytes model = Model(image.pins, carried.comment);
  const Bytes numbering = Numbering(image.pins, carried.numbering);
  const Bytes places = PinPlaces(image.pins);
  // The 1 is the zero byte written after the model. This sum must follow the order of the appends
  // below. Pins A, B and Y, with a number on one, have 12 bytes of numbering and 9 of places, so
  // contour_first_end is 9 past the contour.
  const size_t contour = sizeof(LM_SYMBOL_DATA) + model.size() + 1 + numbering.size();
  ByteWriter out;
  WriteRecord(out,
              LM_SYMBOL_DATA{.pin_area_size = static_cast<uint16_t>(model.size() - sizeof(LM_MODEL_HEADER)),
                             .contour_offset = static_cast<int32_t>(contour),
                             .contour_first_end = static_cast<int32_t>(contour + places.size()),
                             .contour_second_size = static_cast<uint16_t>(image_bytes.size())});
  out.Append(model);
  out.Zeros(1);
  out.Append(numbering);
  out.Append(places);
  out.Append(image_bytes);
  return out.Finish();
}

std::optional<SymbolData> DecodeSymbolData(platform::ByteSpan data) {
  ByteReader in(data);
  const auto head = ReadRecord<LM_SYMBOL_DATA>(in);
  const auto model = ReadRecord<LM_MODEL_HEADER>(in);
  // Read as unsigned, so that a negative count cannot move the reader backwards: -1 counts as
  // 65535 descriptors.
  in.Skip(static_cast<uint16_t>(model.descriptor_count) * sizeof(LM_PIN_DESCRIPTOR));
  SymbolData symbol;
  for (int i = 0; i < model.pin_count && in.ok(); ++i) symbol.model_pins.push_back(in.Text());
  // Jumps over the numbering and the pin places by the head's offset, to where the image begins.
  in.Seek(static_cast<uint32_t>(head.contour_first_end));
  symbol.image = in.Take(head.contour_second_size);
  // One check at the end covers all the reads above.
  if (!in.ok()) return std::nullopt;
  return symbol;
}

}  // namespace pexin::sklm_bin
