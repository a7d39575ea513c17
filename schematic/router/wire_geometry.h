// Leaves the routed wires in the model, for the sheet writer.
#pragma once

#include "schematic/router/pins.h"

namespace pexin::schematic {

// Walks the net from its first connected pin and stores each polyline with the node at its far end. Parts of
// the net that the walk does not reach keep no wires.
void FixNetWires(NetlistModel& model, const RegionGraph& graph, const RoutedNet& net, int sheet);

// Gives each pin that is not connected a one-cell stub for the name, if an internal signal names the net.
void AttachLabelStubs(NetlistModel& model, const RoutedNet& net, int sheet);

}  // namespace pexin::schematic
