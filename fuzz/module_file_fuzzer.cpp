/*
 * Reads the text both as a previous module and as a module file, then fits a fixed drawing with a
 * D_IN bus to the module. Nothing is compared, but drawing.value() throws if that drawing is
 * refused.
 */
#include "platform/bytes.h"
#include "symbols/logiblox/module_file.h"
#include "symbols/logiblox/template_fit.h"
#include "symbols/logiblox/template_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace symbols = pexin::symbols;
  const std::string_view text = pexin::platform::AsText({data, size});
  symbols::ReadPreviousModule(text);
  const symbols::ModuleFile module = symbols::ReadModuleFile(text);
  auto drawing = symbols::TransformSymbolTemplate(
      "U 0 0 10 0 3 0 BUS_WIDTH=%W\nP 1 0 10 20 10 0 0 0\nA 0 0 10 0 3 0 PINNAME=D_IN[%W:0]\n",
      module.template_name);
  symbols::CheckModulePins(drawing.value(), module.pins, false);
  symbols::GatherAttributes(*drawing, module, false);
  return 0;
}
