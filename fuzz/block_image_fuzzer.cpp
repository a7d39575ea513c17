// An accepted symbol or block image encodes to the bytes that it came from, and its parts are safe to work
// on.

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "library/formats/block_data.h"
#include "library/formats/object_image.h"

namespace {

using namespace pexin::library;
using pexin::platform::Bytes;
using pexin::platform::ByteSpan;

// The parts of the image must be views into input, since positions are found by subtracting
// pointers. The encoded bytes are taken by value because one of them is patched.
void Exercise(ByteSpan input, const DecodedImage& image, Bytes encoded) {
  // The model block's last byte is not kept.
  const auto last = static_cast<size_t>(&image.model_block.back() - input.data());
  // The byte is copied from the input so that the comparison passes over it.
  encoded.at(last) = input[last];
  // Only as many bytes as were encoded are compared, so input that follows the image is ignored.
  if (!std::ranges::equal(encoded, input.first(encoded.size()))) std::abort();

  Bytes pin_block(image.pin_block.begin(), image.pin_block.end());
  // Both calls work on the same buffer: once it is converted, a second call must find the offsets
  // already set and not shift them again.
  if (ConvertPortOffsets(pin_block) == PortOffsets::kConverted &&
      ConvertPortOffsets(pin_block) != PortOffsets::kAlreadySet) {
    std::abort();
  }

  ModelPins reversed = image.pins;
  std::ranges::reverse(reversed.pins);
  Bytes contour(image.contour.begin(), image.contour.end());
  // Moving the contour entries to the reversed pin order and back must restore them exactly.
  Reorder_Pin_Entries(reversed, image.pins, contour, kLmContourEntrySize);
  Reorder_Pin_Entries(image.pins, reversed, contour, kLmContourEntrySize);
  if (!std::ranges::equal(contour, image.contour)) std::abort();

  DecodeSheetTable(image.block);
  if (UsedTrailerSize(image.block.last(image.trailer_size)) > image.trailer_size) std::abort();
}

// Compares addresses and not contents: equal bytes at another place in the input do not count as
// the same range.
bool SameBytes(ByteSpan a, ByteSpan b) { return a.data() == b.data() && a.size() == b.size(); }

// A block file is read a part at a time, which must give the same image or none.
void ExpectSameInParts(ByteSpan input, const std::optional<DecodedImage>& whole) {
  // The layout is decoded from no more than the leading LM_BLOCK_FILE bytes, and from fewer when
  // the input is shorter.
  const auto layout = DecodeBlockLayout(input.first(std::min(input.size(), sizeof(LM_BLOCK_FILE))));
  std::optional<DecodedImage> front;
  // The declared size is checked before any slicing, because first and subspan need ranges that
  // lie inside the input.
  if (layout && layout->size() <= std::ssize(input)) {
    front = DecodeBlockFront(input.first(static_cast<size_t>(layout->netlist_offset)));
  }
  if (front.has_value() != whole.has_value()) std::abort();
  if (!whole) return;
  const auto range = [&](int64_t offset, int64_t size) {
    return input.subspan(static_cast<size_t>(offset), static_cast<size_t>(size));
  };
  // The front part must leave netlist and block empty; their ranges are taken from the layout
  // instead and compared with those of the whole image.
  if (!SameBytes(front->model_block, whole->model_block) || !SameBytes(front->numbering, whole->numbering) ||
      !SameBytes(front->contour, whole->contour) || front->contour_first_size != whole->contour_first_size ||
      !SameBytes(range(layout->netlist_offset, layout->netlist_size), whole->netlist) ||
      !SameBytes(range(layout->block_offset(), layout->block_size), whole->block) ||
      layout->trailer_size != whole->trailer_size || !front->netlist.empty() || !front->block.empty()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ByteSpan input(data, size);
  const auto block = DecodeBlockImage(input);
  ExpectSameInParts(input, block);
  if (block) {
    Exercise(input, *block, EncodeBlockImage(*block));
  } else if (FindFaultyPart(input).declared_size < 0) {
    // A refused block image must have a faulty part to report, with a declared size that is not
    // negative.
    std::abort();
  }
  if (const auto symbol = DecodeSymbol(input)) Exercise(input, *symbol, EncodeSymbol(*symbol));
  return 0;
}
