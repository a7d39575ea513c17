#include "schematic/router/net_walk.h"

#include <algorithm>
#include <utility>

namespace pexin::schematic {
namespace {

void AddTurnPoints(const Region& region, const RegionNetEntry& entry, Side in, Side out,
                   PathPointList& points) {
  if (out != Opposite(in)) {
    points.push_back(region.Crossing(out, entry.link[out], entry.link[in]));
  } else if (entry.link[in] != entry.link[out]) {
    // Without a track to jog along, the first one at least keeps the wire inside the region.
    const Side along = entry.HasTrack(Anticlockwise(in)) ? Anticlockwise(in) : Clockwise(in);
    const int jog = std::max(entry.link[along], 0);
    points.push_back(region.Crossing(out, entry.link[out], jog));
    points.push_back(region.Crossing(in, entry.link[in], jog));
  }
}

// Where the wire through a side meets the nearest track across it. A region with a branch always has one.
Cell JunctionPoint(const Region& region, const RegionNetEntry& entry, Side side) {
  const auto [low, high] = std::minmax(entry.link[Clockwise(side)], entry.link[Anticlockwise(side)]);
  return region.Crossing(side, entry.link[side], IsLeftOrTop(side) && low >= 0 ? low : high);
}

// Whether the wire walked so far turns off before it reaches the track of `side`, so that a branch from there
// has to go on to the track of the opposite side.
bool BranchNeedsJog(const RegionNetEntry& entry, Side side) {
  const Side far = Opposite(side);
  if (!entry.walked[far] || entry.link[far] == entry.link[side]) return false;
  const Side low = DirectionOf(side) == kHorizontal ? kTop : kLeft;
  const Side toward = entry.link[side] < entry.link[far] ? low : Opposite(low);
  return entry.walked[Opposite(toward)] && !entry.walked[toward];
}

// Two neighbours can disagree about the track between them after a jog or a rail was forced into one of
// them. The wire then steps over at the edge, rather than run at a slant.
void AddTrackChange(const Region& region, int net, Side side, PathPointList& points) {
  const int here = region.FindNetEntry(net)->link[side];
  const int beyond = region.EntryBeyond(side, net)->link[Opposite(side)] +
                     region.neighbour[side]->Origin(side) - region.Origin(side);
  if (here == beyond) return;
  points.push_back(region.Outside(side, beyond));
  points.push_back(region.Outside(side, here));
}

class Walk {
 public:
  Walk(const RegionGraph& graph, const RoutedNet& net, std::vector<PathPointList>& branches)
      : graph_(graph), net_(net), branches_(branches) {}

  // Returns whether the net leads on to an end, and then has added the points from there into this region.
  bool Enter(Region& region, Side in, PathPointList& points) {
    RegionNetEntry* entry = region.FindNetEntry(net_.net);
    if (entry == nullptr || std::exchange(entry->walked[in], true) || !entry->HasTrack(in)) return false;
    bool continued = false;
    for (const Side out : kSides) {
      if (entry->walked[out] || !entry->HasTrack(out)) continue;
      if (continued) {
        Branch(region, *entry, out);
      } else if (Leave(region, *entry, out, points)) {
        entry->walked[out] = continued = true;
        AddTurnPoints(region, *entry, in, out, points);
      }
    }
    return continued;
  }

 private:
  bool Leave(Region& region, const RegionNetEntry& entry, Side out, PathPointList& points) {
    if (Region* next = region.neighbour[out]) {
      if (!Enter(*next, Opposite(out), points)) return false;
      AddTrackChange(region, net_.net, out, points);
      return true;
    }
    if (!EndsAt(graph_, net_, region, out)) return false;
    points.push_back(region.Outside(out, entry.link[out]));
    return true;
  }

  void Branch(Region& region, RegionNetEntry& entry, Side out) {
    PathPointList points;
    if (!Leave(region, entry, out, points)) return;
    points.push_back(JunctionPoint(region, entry, out));
    if (region.neighbour[out] != nullptr) {
      entry.walked[out] = true;
    } else if (BranchNeedsJog(entry, out)) {
      points.push_back(JunctionPoint(region, entry, Opposite(out)));
    }
    branches_.push_back(std::move(points));
  }

  const RegionGraph& graph_;
  const RoutedNet& net_;
  std::vector<PathPointList>& branches_;
};

}  // namespace

NetWires WalkNet(const RegionGraph& graph, const RoutedNet& net, const RoutePin& start) {
  NetWires wires;
  Region& region = *start.region;
  const Side in = Opposite(start.side);
  if (Walk(graph, net, wires.branches).Enter(region, in, wires.main)) {
    wires.main.push_back(region.Outside(in, region.FindNetEntry(net.net)->link[in]));
  }
  return wires;
}

bool EndsAt(const RegionGraph& graph, const RoutedNet& net, const Region& region, Side side) {
  return graph.TouchesBorder(region, side) ||
         net.FindPinAt(region.Outside(side, region.FindNetEntry(net.net)->link[side])) != nullptr;
}

}  // namespace pexin::schematic
