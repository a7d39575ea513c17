#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "schematic/model/generation.h"
#include "shared/schematic_editor.h"

namespace pexin::schematic {

// Writes a placed and connected sheet into the editor's document and has the editor save it. Only a saved
// sheet gets its file name, and only its wires count in NetRecord::pieces. Returns whether it was saved.
bool WriteSheet(Generation& run, SheetRecord& sheet, std::int16_t owner, std::string_view netlist_path,
                SchematicDocument& document);

std::string SheetFileName(std::string_view netlist_path, int number);

// The editor's format for a sheet of this size in sheet units.
std::int16_t SheetFormatCode(int width, int height);

}  // namespace pexin::schematic
