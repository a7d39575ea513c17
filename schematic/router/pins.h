// The connected pins of a sheet, attached to the regions that their stubs enter.
#pragma once

#include "schematic/model/generation.h"
#include "schematic/router/region_graph.h"
#include "schematic/router/word_map.h"

namespace pexin::schematic {

struct RoutePin {
  int node = 0;
  const SectionRecord* section = nullptr;
  Cell cell;
  Side side = kLeft;  // The way it faces; its stub enters the region through the opposite side.
  Region* region = nullptr;

  // Pins of one net that enter one region from one side form a group. Only the first is routed; the others
  // are joined to it by a rail.
  bool leadsGroup = false;
  bool shares = false;
  bool connected = false;  // Taken to be part of the net's tree.

  int TrackOffset() const { return TrackCoordinate(cell, side) - region->Origin(side); }
};

using NetPinMap = WordMap<RoutePin, &RoutePin::node>;

// One net's share of the sheet being routed.
struct RoutedNet {
  int net = 0;
  SheetNet* onSheet = nullptr;
  NetPinMap pins;

  // The first pin that fits, or null.
  RoutePin* FindPinAt(const Region& region, Side side);
  const RoutePin* FindPinAt(Cell cell) const;
};

using RoutedNets = WordMap<RoutedNet, &RoutedNet::net>;

// The stage "Making pins", for all nets of the sheet that are not global. Each stub takes its track on the
// region side that faces the symbol. A pin that faces no region is left out, and stays unwired.
RoutedNets MakePins(Generation& run, SheetRecord& sheet, const RegionGraph& graph);

}  // namespace pexin::schematic
