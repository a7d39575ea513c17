#include "library/formats/object_image.h"

#include <algorithm>
#include <utility>

namespace pexin::library {
namespace {

using platform::ByteReader;
using platform::Bytes;
using platform::ByteSpan;
using platform::ByteWriter;

// Where the parts of an image end, counted from its start. Wide enough for any sum of a head's fields.
struct PartEnds {
  int64_t head = 0;
  int64_t model_block = 0;
  int64_t numbering = 0;
  int64_t contour_first = 0;
  int64_t contour = 0;
  int64_t netlist = 0;
  int64_t schematic = 0;
  int64_t trailer = 0;
};

constexpr int64_t ModelBlockSize(uint16_t pin_area_size) {
  return int64_t{kModelHeaderSize} + pin_area_size + 1;
}

PartEnds DecodeSymbolHead(ByteSpan bytes) {
  ByteReader reader(bytes);
  PartEnds ends{.head = sizeof(LM_SYMBOL_DATA)};
  ends.model_block = ends.head + ModelBlockSize(reader.U16());
  ends.numbering = reader.I32();
  ends.contour_first = reader.I32();
  ends.contour = ends.contour_first + reader.U16();
  ends.netlist = ends.schematic = ends.trailer = ends.contour;
  return ends;
}

PartEnds DecodeBlockHead(ByteSpan bytes) {
  ByteReader reader(bytes);
  PartEnds ends{.head = sizeof(LM_BLOCK_FILE)};
  ends.model_block = ends.head + ModelBlockSize(reader.U16());
  ends.numbering = reader.I32();
  ends.contour_first = reader.I32();
  ends.contour = reader.I32();
  ends.netlist = reader.I32();
  ends.schematic = reader.I32();
  ends.trailer = ends.schematic + reader.I32();
  return ends;
}

bool AreStorable(const PartEnds& ends) {
  const int64_t order[] = {ends.model_block, ends.numbering, ends.contour_first, ends.contour,
                           ends.netlist,     ends.schematic, ends.trailer,       INT32_MAX};
  return std::ranges::is_sorted(order) &&
         std::cmp_less_equal(ends.numbering - ends.model_block, kMaxPartSize) &&
         std::cmp_less_equal(ends.contour - ends.numbering, kMaxPartSize);
}

// Of a head that makes no sense, only the head.
template <typename Head>
ByteSpan BytesBehind(const Head* head, PartEnds (&decode_head)(ByteSpan)) {
  if (!head) return {};
  const auto* start = reinterpret_cast<const uint8_t*>(head);
  const PartEnds ends = decode_head({start, sizeof(Head)});
  return {start, static_cast<size_t>(AreStorable(ends) ? ends.trailer : ends.head)};
}

std::optional<DecodedImage> CutIntoParts(ByteSpan bytes, const PartEnds& ends) {
  if (!AreStorable(ends) || std::cmp_greater(ends.trailer, bytes.size())) return std::nullopt;
  const auto between = [bytes](int64_t start, int64_t end) {
    return bytes.subspan(static_cast<size_t>(start), static_cast<size_t>(end - start));
  };

  DecodedImage image;
  image.model_block = between(ends.head, ends.model_block);
  image.pin_block = between(ends.head, ends.model_block - 1);
  image.numbering = between(ends.model_block, ends.numbering);
  image.contour = between(ends.numbering, ends.contour);
  image.contour_first_size = between(ends.numbering, ends.contour_first).size();
  image.netlist = between(ends.contour, ends.netlist);
  image.block = between(ends.netlist, ends.trailer);
  image.trailer_size = between(ends.schematic, ends.trailer).size();

  std::optional<ModelPins> pins = DecodeModelPins(image.pin_block);
  if (!pins) return std::nullopt;
  image.pins = std::move(*pins);
  return image;
}

// Both heads begin alike. Gives the offset behind the contour.
size_t EncodeCommonHead(const ObjectImage& image, size_t head_size, ByteWriter& writer) {
  const size_t contour_offset = head_size + image.pin_block.size() + 1 + image.numbering.size();
  writer.U16(image.pin_block.empty() ? 0 : static_cast<uint16_t>(image.pin_block.size() - kModelHeaderSize));
  writer.U32(static_cast<uint32_t>(contour_offset));
  writer.U32(static_cast<uint32_t>(contour_offset + image.contour_first_size));
  return contour_offset + image.contour.size();
}

void EncodeCommonParts(const ObjectImage& image, ByteWriter& writer) {
  writer.Append(image.pin_block);
  writer.U8(0);
  writer.Append(image.numbering);
  writer.Append(image.contour);
}

}  // namespace

ByteSpan DeclaredBytes(const LM_SYMBOL_DATA* symbol) { return BytesBehind(symbol, DecodeSymbolHead); }

ByteSpan DeclaredBytes(const LM_BLOCK_FILE* image) { return BytesBehind(image, DecodeBlockHead); }

std::optional<DecodedImage> DecodeSymbol(ByteSpan bytes) {
  return CutIntoParts(bytes, DecodeSymbolHead(bytes));
}

std::optional<DecodedImage> DecodeBlockImage(ByteSpan bytes) {
  return CutIntoParts(bytes, DecodeBlockHead(bytes));
}

std::optional<BlockFileLayout> DecodeBlockLayout(ByteSpan head) {
  const PartEnds ends = DecodeBlockHead(head);
  if (!AreStorable(ends)) return std::nullopt;
  return BlockFileLayout{.netlist_offset = ends.contour,
                         .netlist_size = ends.netlist - ends.contour,
                         .block_size = ends.trailer - ends.netlist,
                         .trailer_size = static_cast<size_t>(ends.trailer - ends.schematic)};
}

std::optional<DecodedImage> DecodeBlockFront(ByteSpan front) {
  PartEnds ends = DecodeBlockHead(front);
  ends.netlist = ends.schematic = ends.trailer = ends.contour;
  return CutIntoParts(front, ends);
}

FaultyPart FindFaultyPart(ByteSpan bytes) { return FindFaultyPart(bytes, std::ssize(bytes)); }

FaultyPart FindFaultyPart(ByteSpan head, int64_t size) {
  const PartEnds ends = DecodeBlockHead(head);
  if (!AreStorable(ends)) return {};
  const std::pair<ImagePart, int64_t> parts[] = {
      {ImagePart::kHead, ends.head},           {ImagePart::kModelBlock, ends.model_block},
      {ImagePart::kNumbering, ends.numbering}, {ImagePart::kContour, ends.contour},
      {ImagePart::kNetlist, ends.netlist},     {ImagePart::kBlock, ends.trailer}};
  int64_t start = 0;
  for (const auto& [part, end] : parts) {
    if (end > size) return {part, end - start, size - start};
    start = end;
  }
  return {ImagePart::kModelBlock, ends.model_block - ends.head, ends.model_block - ends.head};
}

Bytes EncodeSymbol(const ObjectImage& image) {
  ByteWriter writer;
  EncodeCommonHead(image, sizeof(LM_SYMBOL_DATA), writer);
  writer.U16(static_cast<uint16_t>(image.contour.size() - image.contour_first_size));
  EncodeCommonParts(image, writer);
  return writer.Finish();
}

Bytes EncodeBlockImage(const ObjectImage& image) {
  ByteWriter writer;
  const size_t netlist_offset = EncodeCommonHead(image, sizeof(LM_BLOCK_FILE), writer);
  const size_t block_offset = netlist_offset + image.netlist.size();
  writer.U32(static_cast<uint32_t>(netlist_offset));
  writer.U32(static_cast<uint32_t>(block_offset));
  writer.U32(static_cast<uint32_t>(block_offset + image.block.size() - image.trailer_size));
  writer.U32(static_cast<uint32_t>(image.trailer_size));
  EncodeCommonParts(image, writer);
  writer.Append(image.netlist);
  writer.Append(image.block);
  return writer.Finish();
}

}  // namespace pexin::library
