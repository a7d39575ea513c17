// LM_SCREEN_FILE: a screen description and the names of the objects that it is for (see docs/formats.md).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/bytes.h"

namespace pexin::library {

// Views into the file's bytes.
struct LM_SCREEN_FILE {
  std::vector<std::string_view> names;
  size_t data_offset = 0;
  platform::ByteSpan data;
};

// Nothing when the data starts outside the file or the names run into it.
std::optional<LM_SCREEN_FILE> DecodeScreenFile(platform::ByteSpan bytes);

}  // namespace pexin::library
