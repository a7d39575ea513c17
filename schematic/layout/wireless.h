#pragma once

#include "schematic/model/generation.h"

namespace pexin::schematic {

// Connects a placed sheet by names instead of wires: every connected pin gets a one-cell stub, stored in the
// links of its own node and of a label node. Sheet 1 also appends the label nodes to all nets.
void ConnectWireless(Generation& run, SheetRecord& sheet);

}  // namespace pexin::schematic
