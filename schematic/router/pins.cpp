/*
 * Attaches the pins of a sheet's nets to the regions that their stubs enter and books the tracks
 * they take there. MakePins finds each region through the pin's obstacle, and CreatePin then
 * updates both the net and the region. The region pointers lead into the graph, which must outlive
 * the returned nets.
 */
#include "schematic/router/pins.h"

#include <algorithm>

namespace pexin::schematic {
namespace {

// Only the first pin of a net on a region side occupies it; a later one becomes a shared stub.
// With a region whose top row is 10, a right-facing pin in row 12 puts link 2 on the region's left
// side.
void CreatePin(RoutedNet& net, RoutePin pin) {
  Region& region = *pin.region;
  if (RoutePin* earlier = net.FindPinAt(region, pin.side)) {
    if (!earlier->shares) earlier->leadsGroup = true;
    pin.shares = true;
    region.sharedStubs.push_back({net.net, pin.side, pin.cell});
  } else {
    OccupySide(region, net.net, Opposite(pin.side), pin.TrackOffset());
  }
  region.ReservePinSpace();
  // Inserted last, so that the search above cannot find the pin itself.
  net.pins.Insert(pin);
}

}  // namespace

RoutePin* RoutedNet::FindPinAt(const Region& region, Side side) {
  const auto found = std::ranges::find_if(
      pins, [&](const RoutePin& pin) { return pin.region == &region && pin.side == side; });
  return found != pins.end() ? &*found : nullptr;
}

const RoutePin* RoutedNet::FindPinAt(Cell cell) const {
  const auto found = std::ranges::find(pins, cell, &RoutePin::cell);
  return found != pins.end() ? &*found : nullptr;
}

RoutedNets MakePins(Generation& run, SheetRecord& sheet, const RegionGraph& graph) {
  OpenStage(run, Text::MakingPins, 1);
  const NetlistModel& model = run.model;
  RoutedNets nets;
  for (SheetNet& on_sheet : sheet.nets) {
    const NetRecord& record = model.nets[on_sheet.net];
    if (IsGlobalNet(record)) continue;
    RoutedNet& net = nets.Insert({.net = on_sheet.net, .onSheet = &on_sheet, .pins = {}});
    for (const int node : on_sheet.nodes) {
      const NodeEntry& entry = record.nodes[node];
      const Cell cell = PinCell(model, *entry.section, entry.pin);
      const Side side = SideOf(model.TypeOf(*entry.section).pinTable[entry.pin].side);
      if (Region* region = graph.FindObstacle(*entry.section).FindSideRegion(cell, side)) {
        CreatePin(net,
                  {.node = node, .section = entry.section, .cell = cell, .side = side, .region = region});
      }
    }
  }
  return nets;
}

}  // namespace pexin::schematic
