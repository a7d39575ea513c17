/*
 * Builds the byte images that the tests feed to the exports and compare with what comes back.
 * Number writes the integers, PinBlock the model block, and Pieces the parts that symbols and
 * blocks share, so Symbol and Block differ in their heads and in what follows the contour. In
 * these two the offsets are added up from the sizes of the pieces, so a change to a head's layout
 * must be matched in its size.
 */
#include "library/objects/tests/samples.h"

#include <map>

namespace pexin::library::samples {
namespace {

constexpr size_t kModelHeaderSize = 148;

// Lowest byte first, with higher bytes dropped: 0x1234 in two bytes is 34 12, and 70'000 would be
// cut to 4'464.
std::string Number(size_t value, size_t width) {
  std::string bytes;
  for (size_t i = 0; i < width; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

std::string U16(size_t value) { return Number(value, 2); }
std::string U32(size_t value) { return Number(value, 4); }

std::string Padded(std::string text, size_t width) {
  text.resize(width);
  return text;
}

// The part of the head that symbols and blocks have in common, and the parts behind the head.
struct SymbolPieces {
  std::string head;
  std::string body;
};

// Offsets count from the start of the finished image, so head_size must be the exact length of the
// caller's head. The default symbol has a 178-byte pin block: with a head of 12 and the zero
// behind the block, its contour is at 191.
SymbolPieces Pieces(const Symbol& symbol, size_t head_size) {
  const std::string pin_block = PinBlock(symbol.pins, symbol.comment);
  const std::string before_contour = pin_block + '\0' + symbol.numbering;
  const size_t contour = head_size + before_contour.size();
  return {
      U16(pin_block.size() - kModelHeaderSize) + U32(contour) + U32(contour + symbol.contour_first.size()),
      before_contour + symbol.contour_first + symbol.contour_second};
}

}  // namespace

std::string PinBlock(const Pins& pins, const std::string& comment) {
  std::string block = U16(pins.size()) + U16(pins.size()) + U32(0) + U32(10 * pins.size() + 4);
  block = Padded(block, 20) + Padded(comment, 128);
  for (const Pin& pin : pins) block += Padded(U16(pin.flags), 8);
  for (const Pin& pin : pins) block += pin.name + '\0';
  return block;
}

std::string Pattern(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  // Plain i would repeat every 256 bytes; i / 251 shifts it, so with seed 0 byte 256 is 1 where
  // byte 0 is 0.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i + i / 251 + seed);
  return bytes;
}

std::string Symbol::Bytes() const {
  const SymbolPieces pieces = Pieces(*this, 12);
  return pieces.head + U16(contour_second.size()) + pieces.body;
}

std::string Block::Bytes() const {
  constexpr size_t kHeadSize = 26;
  const SymbolPieces pieces = Pieces(symbol, kHeadSize);
  const size_t netlist_offset = kHeadSize + pieces.body.size();
  const size_t schematic_offset = netlist_offset + netlist.size();
  return pieces.head + U32(netlist_offset) + U32(schematic_offset) +
         U32(schematic_offset + schematic.size()) + U32(trailer.size()) + pieces.body + netlist + schematic +
         trailer;
}

std::string CodeFile::Bytes() const {
  const std::string pin_block = PinBlock(pins);
  // The head has seven four-byte numbers, and a directory entry takes 25 + 2 + 2 + 3 * 6 = 47
  // bytes.
  const size_t block_offset = 28 + 47 * models.size();
  const size_t descriptors_offset = block_offset + pin_block.size();
  const size_t tail_offset = descriptors_offset + generic_descriptors.size();

  std::string tail = "tail";
  std::map<std::string, size_t> offsets;
  const auto range = [&](const std::string& data) {
    const auto [place, added] = offsets.try_emplace(data, tail_offset + tail.size());
    if (added) tail += data;
    return U32(place->second) + U16(data.size());
  };
  std::string directory;
  for (const CodeModel& model : models) {
    directory += Padded(model.name, 25) + U16(model.manufacturer) + U16(model.technology);
    // These calls must be done for every model before the head is put together, because range()
    // appends to tail, whose size the head states.
    for (const std::string* data : {&model.loading, &model.numbering, &model.generic_values}) {
      directory += range(*data);
    }
  }
  return U32(block_offset) + U32(pin_block.size() - kModelHeaderSize) + U32(0) + U32(descriptors_offset) +
         U32(tail_offset) + U32(tail.size()) + U32(attribute) + directory + pin_block + code +
         generic_descriptors + tail;
}

std::string ScreenFile(const std::vector<std::string>& names, const std::string& data) {
  std::string list;
  for (const std::string& name : names) list += name + '\0';
  list += "gap";
  return Pattern(17) + U32(23 + list.size()) + U16(names.size()) + list + data;
}

std::string Patched(std::string bytes, size_t offset, int32_t value, size_t width) {
  return bytes.replace(offset, width, Number(static_cast<uint32_t>(value), width));
}

}  // namespace pexin::library::samples
