// Symbols from the signals of a binary netlist, which is then stored with the symbol.
#pragma once

#include <optional>
#include <string>

#include "symbols/ports/port_symbol.h"

namespace pexin::symbols {

// Without a file, the netlist is the one stored with the object. Without a comment, none is written.
bool CreateNetlistSymbol(const SymbolRequest& request, const std::optional<std::string>& netlist_file,
                         const std::optional<std::string>& comment);

}  // namespace pexin::symbols
