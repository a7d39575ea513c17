// The readers of port files (.ASX) and symbol text files. Both formats are in docs/formats.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "symbols/model_property.h"
#include "symbols/ports/symbol_model.h"
#include "symbols/texts.h"

namespace pexin::symbols {

struct PortFile {
  std::vector<ModelPin> pins;  // Named in upper case, not yet placed.
  PropertyList properties;
};

struct SymbolTextFile {
  SymbolModel model;
  int16_t first_number = 0;
  uint16_t second_number = 0;
};

// Nothing when the file has no port, or a port without a name.
std::optional<PortFile> ReadPortFile(std::string_view contents, Warnings& warnings);

// Nothing when the file is empty or a line lacks one of its tokens.
std::optional<SymbolTextFile> ReadSymbolText(std::string_view contents, Warnings& warnings);

}  // namespace pexin::symbols
