// Turns the sides that a net crosses into polylines.
//
// The walk starts at a pin and follows the net's tracks depth first. In each region the first way that leads
// to a pin or the border continues the current polyline; every further one becomes a branch. Points are added
// on the way back, so each polyline runs from its far end to where the walk came from.
#pragma once

#include <vector>

#include "schematic/router/pins.h"

namespace pexin::schematic {

using PathPointList = std::vector<Cell>;

struct NetWires {
  PathPointList main;  // Ends at the start pin. Empty when the walk led nowhere.
  std::vector<PathPointList> branches;
};

// Marks the sides that it has walked, so a net is walked once.
NetWires WalkNet(const RegionGraph& graph, const RoutedNet& net, const RoutePin& start);

// Whether a side without a neighbour is a way out for the net: to one of its pins, or to the border.
bool EndsAt(const RegionGraph& graph, const RoutedNet& net, const Region& region, Side side);

}  // namespace pexin::schematic
