/*
 * Works out where the rail of a pin group runs and keeps it occupied while the channels get their
 * tracks. ReserveSharedPinRails writes the rail's track into the region links and returns the
 * records of those that ReleaseReservations has to take back. ConnectSharedPins builds its wires
 * from the pins' cells and the region rectangles alone, so it needs no links.
 */
#include "schematic/router/rails.h"

#include <algorithm>

namespace pexin::schematic {
namespace {

// The line next to the symbol is the region's last column or row when the pin faces left or up,
// otherwise track 0. For a left-facing pin and region columns 5 to 9, the span of 5 gives track 4,
// which is column 9.
int RailTrack(const RoutePin& pin) {
  return IsLeftOrTop(pin.side) ? pin.region->RegionSpan(Clockwise(pin.side)) - 1 : 0;
}

std::array<Side, 2> RailEnds(const RoutePin& pin) { return {Clockwise(pin.side), Anticlockwise(pin.side)}; }

// The group's pins in their order along the symbol.
std::vector<RoutePin*> GroupOf(RoutedNet& net, RoutePin& leader) {
  std::vector<RoutePin*> group = {&leader};
  for (RoutePin& pin : net.pins) {
    if (pin.shares && pin.region == leader.region && pin.side == leader.side) group.push_back(&pin);
  }
  std::ranges::stable_sort(group, {}, &RoutePin::TrackOffset);
  return group;
}

}  // namespace

std::vector<OccupyRecord> ReserveSharedPinRails(RoutedNets& nets) {
  std::vector<OccupyRecord> reservations;
  for (const RoutedNet& net : nets) {
    for (const RoutePin& pin : net.pins) {
      if (!pin.shares) continue;
      const RegionNetEntry& entry = *pin.region->FindNetEntry(net.net);
      for (const Side end : RailEnds(pin)) {
        if (entry.HasTrack(end)) continue;
        // An end whose opposite already has a track takes the same one, so that the rail stays
        // straight. Since the entry is a reference, the second end sees what was just set for the
        // first.
        const int track = entry.HasTrack(Opposite(end)) ? entry.link[Opposite(end)] : RailTrack(pin);
        const OccupyRecord record = OccupySide(*pin.region, net.net, end, track);
        // A wire that was pending here keeps the track.
        if (record.previousLink == kNoLink) reservations.push_back(record);
      }
    }
  }
  return reservations;
}

void ReleaseReservations(const std::vector<OccupyRecord>& reservations) {
  std::for_each(reservations.rbegin(), reservations.rend(), UndoOccupy);
}

void RemoveDanglingRails(RoutedNets& nets) {
  for (const RoutedNet& net : nets) {
    for (const RoutePin& pin : net.pins) {
      if (!pin.shares) continue;
      for (const Side end : RailEnds(pin)) {
        if (!pin.region->ContinuesBeyond(end, net.net)) {
          pin.region->FindNetEntry(net.net)->link[end] = kNoLink;
        }
      }
    }
  }
}

Cell RailVertex(const RoutePin& pin) {
  return pin.region->Crossing(pin.side, pin.TrackOffset(), RailTrack(pin));
}

void ConnectSharedPins(NetlistModel& model, RoutedNet& net) {
  for (RoutePin& leader : net.pins) {
    if (!leader.leadsGroup) continue;
    const std::vector<RoutePin*> group = GroupOf(net, leader);
    const auto first = std::ranges::find(group, &leader);
    for (auto member = group.begin(); member != group.end(); ++member) {
      if (member == first) continue;
      RoutePin& pin = **member;
      // Each pin joins its neighbour on the leader's side: with offsets 1, 2, 4 and 7 and the
      // leader at 4, pin 1 goes to 2, 2 to 4, and 7 to 4.
      const RoutePin& next = member < first ? *member[1] : *member[-1];
      model.nets[net.net].nodes[pin.node].link =
          model.AddPointList(PointList::Kind::Branch, {pin.cell, RailVertex(pin), RailVertex(next)});
      pin.connected = true;
    }
  }
}

}  // namespace pexin::schematic
