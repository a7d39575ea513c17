// Fits a symbol template to one module.
#pragma once

#include <string>
#include <vector>

#include "symbols/logiblox/module_file.h"
#include "symbols/logiblox/symbol_template.h"

namespace pexin::symbols {

// Gives the template's pins the names of the module's, and removes those that the module lacks with the lines
// drawn to them; a module without pins leaves them all. Answers the module pins that the template lacks.
std::vector<std::string> CheckModulePins(SymbolTemplate& drawing, const std::vector<std::string>& module_pins,
                                         bool show_bus_names);

// Puts the outer end of every pin on a row of the 10-unit grid.
void SnapPinsToGrid(SymbolTemplate& drawing);

// The symbol's attributes: the module's, then those of the template and its pins that the module does not
// set.
PropertyList GatherAttributes(const SymbolTemplate& drawing, const ModuleFile& module, bool show_bus_names);

}  // namespace pexin::symbols
