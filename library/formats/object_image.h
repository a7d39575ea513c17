// Symbols (LM_SYMBOL_DATA) and block images (LM_BLOCK_FILE): an object's parts, back to back behind a head of
// offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "library/formats/model_block.h"
#include "platform/bytes.h"
#include "shared/library/records.h"

namespace pexin::library {

// Views into the bytes of an image, or of the parts that are to become one.
struct ObjectImage {
  platform::ByteSpan pin_block;  // model header and pin area
  platform::ByteSpan numbering;
  platform::ByteSpan contour;  // both parts
  size_t contour_first_size = 0;
  platform::ByteSpan netlist;
  platform::ByteSpan block;  // the schematic and its trailer
  size_t trailer_size = 0;
};

struct DecodedImage : ObjectImage {
  platform::ByteSpan model_block;  // `pin_block` and the byte behind it
  ModelPins pins;
};

// A caller's image comes without a size: these give the bytes that its head declares.
platform::ByteSpan DeclaredBytes(const LM_SYMBOL_DATA* symbol);
platform::ByteSpan DeclaredBytes(const LM_BLOCK_FILE* image);

// Nothing when the parts overlap, end behind the bytes or are too long to store, or the pin area is
// malformed. Only the head and the pin area are read.
std::optional<DecodedImage> DecodeSymbol(platform::ByteSpan bytes);
std::optional<DecodedImage> DecodeBlockImage(platform::ByteSpan bytes);

// A block file is read a part at a time, for its netlist can be long. Its head tells where the parts lie.
struct BlockFileLayout {
  int64_t netlist_offset = 0;  // the size of the head, the model block, the numbering and the contour
  int64_t netlist_size = 0;
  int64_t block_size = 0;  // of the schematic and its trailer, behind the netlist
  size_t trailer_size = 0;

  int64_t block_offset() const { return netlist_offset + netlist_size; }
  int64_t size() const { return block_offset() + block_size; }
};

// Nothing when the parts overlap or are too long to store. Only the head is read.
std::optional<BlockFileLayout> DecodeBlockLayout(platform::ByteSpan head);
// The image of the parts in front of the netlist, whose netlist and block are left empty. Nothing when the
// pin area is malformed.
std::optional<DecodedImage> DecodeBlockFront(platform::ByteSpan front);

enum class ImagePart { kHead, kModelBlock, kNumbering, kContour, kNetlist, kBlock };

struct FaultyPart {
  ImagePart part = ImagePart::kHead;
  int64_t declared_size = 0;
  int64_t present_size = 0;
};

// For a block image that does not decode: the first part that is cut off, or else the one that is malformed.
FaultyPart FindFaultyPart(platform::ByteSpan bytes);
// The same for a file of that size that begins with the head.
FaultyPart FindFaultyPart(platform::ByteSpan head, int64_t size);

// The pin block is empty or has a header and at most kMaxPartSize bytes more. A zero byte completes it. A
// symbol leaves out netlist and block.
platform::Bytes EncodeSymbol(const ObjectImage& image);
platform::Bytes EncodeBlockImage(const ObjectImage& image);

}  // namespace pexin::library
