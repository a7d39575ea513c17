#pragma once

#include "schematic/model/generation.h"
#include "schematic/router/region_graph.h"

namespace pexin::schematic {

// For looking into placement and routing; no generation calls it. Writes Sheet<number>.sht into the project
// directory, an ini file of the placed sheet followed by a picture of its grid, and makes that the only entry
// of the project file's section GenSC. Aborts when the file cannot be written.
void WriteSheetDescription(Generation& run, const SheetRecord& sheet, RegionGraph& graph);

}  // namespace pexin::schematic
