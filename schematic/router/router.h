// The wired router.
//
// It works on regions, not on cells. The edges of the symbols, extended until they meet another symbol or the
// border, cut the free space of a sheet into rectangles (region_graph.h). Each connection is found by a wave
// over these regions and traced back, which only decides the region sides that it crosses (path_search.h).
// When all nets are laid, each row and column of regions is treated as a channel whose wires are ordered for
// few crossings and given tracks (channel.h). Last, the crossings are turned into polylines
// (wire_geometry.h).
//
// Nothing is ripped up: on a dense sheet pins may stay unwired and tracks may overlap.
#pragma once

#include "schematic/model/generation.h"

namespace pexin::schematic {

// Routes a placed sheet. The wires are left in the links of the nodes in `sheet.nets`, where the node of a
// signal that was brought to the border is added, and in the nets' signal records.
void RouteWiredSheet(Generation& run, SheetRecord& sheet);

}  // namespace pexin::schematic
