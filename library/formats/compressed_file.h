#pragma once

#include <optional>

#include "platform/bytes.h"

namespace pexin::library {

// The contents of a file in the SZDD format, or nothing for any other file. A file that is cut off gives
// fewer bytes. The format cannot make a file more than nine times as long.
std::optional<platform::Bytes> ExpandCompressedFile(platform::ByteSpan file);

}  // namespace pexin::library
