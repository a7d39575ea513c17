// What the LogiBLOX module generator leaves behind: a module file (.mod) for each module, and logiblox.ini.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/model_property.h"

namespace pexin::symbols {

struct ModuleFile {
  std::string symbol_name;
  std::string template_name;
  PropertyList attributes;
  std::vector<std::string> pins;  // Buses with square brackets, however the file writes them.
};

// Takes any text; what it lacks stays empty.
ModuleFile ReadModuleFile(std::string_view contents);

// The path of the module that was generated last, from the contents of logiblox.ini.
std::optional<std::string> ReadPreviousModule(std::string_view contents);

}  // namespace pexin::symbols
