// A symbol as the library manager takes and gives it: an LM_SYMBOL_DATA whose model has the image's pins and
// whose face contour holds the whole image, in write form, as its second part.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "shared/symbol_image.h"

namespace pexin::sklm_bin {

// What an object takes from the one that it is stored over, where the image brings nothing.
struct CarriedParts {
  std::string_view comment;
  platform::ByteSpan numbering;  // Four characters for each of the image's pins, or none.
};

// `image` is what `image_bytes` decode to. The two must pass CanStore.
platform::Bytes EncodeSymbolData(const SymbolImage& image, platform::ByteSpan image_bytes,
                                 const CarriedParts& carried = {});

// Both point into the data that was decoded.
struct SymbolData {
  std::vector<std::string_view> model_pins;
  platform::ByteSpan image;
};

std::optional<SymbolData> DecodeSymbolData(platform::ByteSpan data);

}  // namespace pexin::sklm_bin
