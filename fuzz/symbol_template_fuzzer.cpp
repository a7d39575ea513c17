/*
 * Transforms the text as a symbol template under one of two names, chosen by whether its length is
 * even, then fits it to a fixed module with two pins. A refused template ends the run, but an
 * image that can be encoded must decode again.
 */
#include <cstdlib>

#include "platform/bytes.h"
#include "symbols/logiblox/template_fit.h"
#include "symbols/logiblox/template_image.h"
#include "symbols/logiblox/template_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace symbols = pexin::symbols;
  const std::string_view text = pexin::platform::AsText({data, size});
  symbols::CheckTemplateText(text);
  auto drawing = symbols::TransformSymbolTemplate(text, size % 2 == 0 ? "accum" : "counter");
  if (!drawing) return 0;
  const symbols::ModuleFile module{.pins = {"_AB", "D[7:0]"}};
  symbols::CheckModulePins(*drawing, module.pins, false);
  symbols::SnapPinsToGrid(*drawing);
  symbols::GatherAttributes(*drawing, module, false);
  const auto bytes = pexin::EncodeSymbolImage(symbols::BuildTemplateSymbolImage(*drawing, "FUZZ"));
  if (bytes && !pexin::DecodeSymbolImage(*bytes, pexin::ImageForm::Write)) std::abort();
  return 0;
}
