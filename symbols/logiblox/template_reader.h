// Reads the text of a symbol template (docs/formats.md).
#pragma once

#include <optional>
#include <string_view>

#include "symbols/logiblox/symbol_template.h"

namespace pexin::symbols {

// Whether the text begins like the drawing of one symbol, rather than a sheet or something else.
bool CheckTemplateText(std::string_view contents);

// The template with its labels placed and no negative extent. Nothing when a record is malformed.
std::optional<SymbolTemplate> TransformSymbolTemplate(std::string_view contents,
                                                      std::string_view template_name);

}  // namespace pexin::symbols
