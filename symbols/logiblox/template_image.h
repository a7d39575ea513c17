#pragma once

#include <string_view>

#include "shared/symbol_image.h"
#include "symbols/logiblox/symbol_template.h"

namespace pexin::symbols {

// The image of a fitted template, at twice its scale.
SymbolImage BuildTemplateSymbolImage(const SymbolTemplate& drawing, std::string_view symbol_name);

}  // namespace pexin::symbols
