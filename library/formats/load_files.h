// The files from which synonyms, manufacturers and technologies are loaded (see docs/formats.md).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/bytes.h"

namespace pexin::library {

// Each is its field's text: up to its zero byte, or all 25 bytes.
struct SynonymEntry {
  std::string_view synonym;
  std::string_view name;
};
using SynonymLoadFile = std::vector<SynonymEntry>;

// Bytes behind the last whole entry are ignored.
SynonymLoadFile DecodeSynonymLoadFile(platform::ByteSpan file);

struct NumberedName {
  int16_t number = 0;
  std::string_view name;
};

struct NumberedNames {
  std::vector<NumberedName> lines;  // up to the first that is malformed
  bool complete = false;
};

NumberedNames DecodeNumberedNames(std::string_view text);

}  // namespace pexin::library
