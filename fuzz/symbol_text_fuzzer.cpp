/*
 * Reads the text as a symbol and builds an image from its model. If that image can be encoded, the
 * bytes must decode again.
 */
#include <cstdlib>

#include "platform/bytes.h"
#include "symbols/ports/port_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pexin::symbols::Warnings warnings;
  const auto file = pexin::symbols::ReadSymbolText(pexin::platform::AsText({data, size}), warnings);
  if (!file) return 0;
  const auto bytes = pexin::EncodeSymbolImage(pexin::symbols::BuildSymbolImage(file->model));
  if (bytes && !pexin::DecodeSymbolImage(*bytes, pexin::ImageForm::Write)) std::abort();
  return 0;
}
