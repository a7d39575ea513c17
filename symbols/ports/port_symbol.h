// Symbols from port files and symbol text files, from start to end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "symbols/model_property.h"

namespace pexin::symbols {

inline constexpr char kPortFileExtension[] = ".ASX";

struct SymbolRequest {
  int16_t library = 0;
  std::string name;
  std::string label;
};

// What a symbol that is made from a netlist brings beside its port file.
struct NetlistParts {
  std::string path;
  std::optional<std::string> comment;  // nothing keeps the object's
  PropertyList held;                   // attributes of the object from before, which it keeps
};

struct SymbolOutcome {
  std::optional<int16_t> library;  // The one that holds the symbol; nothing after a failure.
  bool changed = false;
  bool complete = false;  // The attributes and the netlist parts were stored with the symbol.
};

// Reads the port file that is named after the symbol in that directory.
SymbolOutcome CreateSymbol(const SymbolRequest& request, std::string_view directory);
// The symbol's name must have passed CheckSymbolName. A symbol that takes the place of its stored object gets
// the `netlist` parts, when there are any, from the same step; otherwise they are left to the caller.
SymbolOutcome CreateSymbolFromPortFile(const SymbolRequest& request, const std::string& port_file,
                                       const NetlistParts* netlist = nullptr);

std::optional<platform::Bytes> ImageOfSymbolText(std::string_view path, std::string_view label);

}  // namespace pexin::symbols
