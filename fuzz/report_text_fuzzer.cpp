// The report browser's readers: of text files, which lose no byte but line ends, and of font values.
#include <algorithm>
#include <cstdlib>

#include "platform/bytes.h"
#include "reports/editor/log_font.h"
#include "reports/text/text_io.h"

namespace {

namespace reports = pexin::reports;

// Feeds the text to ReadLines in pieces of at most chunk bytes. Seven bytes in chunks of 3 arrive
// as 3, 3 and 1, and then an empty piece.
std::string LoadAndStore(std::string_view bytes, size_t chunk) {
  reports::LineList lines;
  reports::ReadLines(
      [&] {
        const std::string_view next = bytes.substr(0, chunk);
        bytes.remove_prefix(next.size());
        return next;
      },
      lines);
  return reports::StoreLines(lines);
}

std::string WithoutLineEnds(std::string text) {
  std::erase_if(text, [](char byte) { return byte == '\r' || byte == '\n'; });
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(pexin::platform::AsText({data, size}));
  const std::string stored = LoadAndStore(bytes, size);
  if (WithoutLineEnds(stored) != WithoutLineEnds(bytes)) std::abort();
  // Chunks of 3 can split a line end between two pieces, which must not change the result. Text
  // that has been stored once must also load and store unchanged.
  if (LoadAndStore(bytes, 3) != stored || LoadAndStore(stored, size) != stored) std::abort();

  const auto font = reports::DecodeFont(bytes);
  if (font && reports::DecodeFont(reports::EncodeFont(*font)) != font) std::abort();
  return 0;
}
