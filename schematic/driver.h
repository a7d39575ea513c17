#pragma once

#include <cstdint>
#include <string>

#include "shared/schematic_editor.h"

namespace pexin::schematic {

// Asks for a netlist, converts it when it is not a binary one, and generates its sheets.
void ImportSchematicFromNetlist(std::int16_t owner, SchematicDocument& document);

// Generates the sheets of a binary netlist, on the size last applied, and tells the user the outcome. False
// when the generation was aborted.
bool GenerateSchematic(std::int16_t owner, const std::string& path, SchematicDocument& document);

}  // namespace pexin::schematic
