// No name from a file of manufacturers or technologies reaches beyond its line or holds a zero byte.

#include <cstdlib>

#include "library/formats/load_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr std::string_view kEnds("\r\n\0", 3);
  for (const auto& line : pexin::library::DecodeNumberedNames(pexin::platform::AsText({data, size})).lines) {
    if (line.name.find_first_of(kEnds) != std::string_view::npos) std::abort();
  }
  return 0;
}
