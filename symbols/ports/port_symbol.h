// Symbols from port files and symbol text files, from start to end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace pexin::symbols {

inline constexpr char kPortFileExtension[] = ".ASX";

struct SymbolRequest {
  int16_t library = 0;
  std::string name;
  std::string label;
};

struct SymbolOutcome {
  std::optional<int16_t> library;  // The one that holds the symbol; nothing after a failure.
  bool changed = false;
};

// Reads the port file that is named after the symbol in that directory.
SymbolOutcome CreateSymbol(const SymbolRequest& request, std::string_view directory);
// The symbol's name must have passed CheckSymbolName.
SymbolOutcome CreateSymbolFromPortFile(const SymbolRequest& request, const std::string& port_file);

std::optional<platform::Bytes> ImageOfSymbolText(std::string_view path, std::string_view label);

}  // namespace pexin::symbols
