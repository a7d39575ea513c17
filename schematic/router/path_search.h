// Finds and lays one connection of a net through the region graph.
//
// A breadth-first wave labels the regions from a start set outward, across sides that have capacity left,
// until it reaches a goal. The path is traced back from the goal along falling labels, depth first, occupying
// each side that it crosses. Going straight keeps a track; after a turn the track is pending, and the turn is
// only taken while the channel just left can still hold all its wires.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <span>
#include <vector>

#include "schematic/router/channel.h"
#include "schematic/router/pins.h"
#include "schematic/router/region_graph.h"

namespace pexin::schematic {

// A search that fails takes back everything that it occupied.
class PathSearch {
 public:
  enum class Route {
    Shortest,
    Detour,  // The wave runs on, and the trace follows its last arrival at the goal.
  };

  explicit PathSearch(const RegionGraph& graph) : graph_(graph) {}

  // From the part of the net's tree around `start` to the nearest target region. Returns the pin reached.
  // The region aimed at stops being a target, also when the trace fails.
  RoutePin* SearchPath(RoutedNet& net, Region& start);

  // Between two pins of a net that has no wires yet.
  bool SearchPinToPin(int net, const RoutePin& a, const RoutePin& b, Route route);

  // Out through the left or the right border: from the region of a pin that has no wire yet, or from wherever
  // the net's tree is nearest.
  bool SearchToBorder(int net, Side border, Region& start);
  bool SearchToBorder(int net, Side border);

 private:
  using Front = std::span<Region* const>;

  void ResetWaveLabels();
  void StartWave(int net);
  void Label(Region& region, int wave);
  Front front() const { return Front(labelled_).subspan(front_start_); }
  bool Advance(const Region* relabelled = nullptr);
  template <typename IsGoal>
  Region* ExpandWave(IsGoal is_goal);
  void SourceRegions(Region& region);

  Region* TracePath(Region& region, Side travel);
  Region* TraceStep(Region& region, Side travel, Side exit);
  bool ChannelFits(Region& region, Direction direction);

  const RegionGraph& graph_;
  WirePath channel_;
  std::map<std::vector<int>, bool> known_fits_;  // Of the running search.
  RegionList labelled_;                          // The fronts of the last wave, one after the other.
  std::size_t front_start_ = 0;
  int wave_ = 0;
  int net_ = 0;
  int steps_left_ = 0;
};

// The order in which a trace tries the sides: lowest label first, and among equal ones straight on.
std::array<Side, 4> SideOrder(const Region& region, Side travel);

// Whether the region has no room for a wire that enters on `track` and turns.
bool TurnBlocked(const Region& region, Side entry, Side exit, int track);

}  // namespace pexin::schematic
