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

enum class ImagePart { kHead, kModelBlock, kNumbering, kContour, kNetlist, kBlock };

struct FaultyPart {
  ImagePart part = ImagePart::kHead;
  int64_t declared_size = 0;
  int64_t present_size = 0;
};

// For a block image that does not decode: the first part that is cut off, or else the one that is malformed.
FaultyPart FindFaultyPart(platform::ByteSpan bytes);

// The pin block is empty or has a header and at most kMaxPartSize bytes more. A zero byte completes it. A
// symbol leaves out netlist and block.
platform::Bytes EncodeSymbol(const ObjectImage& image);
platform::Bytes EncodeBlockImage(const ObjectImage& image);

}  // namespace pexin::library
