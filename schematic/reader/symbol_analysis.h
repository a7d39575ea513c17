#pragma once

#include "schematic/model/netlist_model.h"
#include "schematic/model/services.h"

namespace pexin::schematic {

// Completes a type that has its name and library: its pins from the library's model, its size and the pins'
// places from the symbol. A model without pins is logged and leaves the type empty; other failures abort.
void AnalyzeType(TypeRecord& type, Services& services);

}  // namespace pexin::schematic
