// Tracks for the wires of a channel: a whole row or column of regions.
//
// Each run of a net along the channel is a segment. For two segments that overlap, the crossings between
// their connections are counted for both orders, and TrackOrder turns the outcome into levels.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "schematic/model/generation.h"
#include "schematic/router/region_graph.h"
#include "schematic/router/track_order.h"

namespace pexin::schematic {

// The leftmost or topmost region of the channel through a region.
Region& ChannelStart(Region& region, Direction direction);

// Examines one channel at a time. The path search asks at every turn, so the object keeps its buffers.
class WirePath {
 public:
  // Whether the wires of the channel through a region can all still get tracks. Changes nothing.
  bool ChannelFits(Region& region, Direction direction);

  // Gives the channel's pending links their tracks, beyond its width if it is overfull. `from_far_side` moves
  // them away from its top or left side. Returns the channel's regions.
  const RegionList& AssignTracks(Region& region, Direction direction, bool from_far_side);

 private:
  // Two segments, the earlier first, whose wires would overlap in the wrong order.
  using HardPair = std::pair<const ChannelSegment*, const ChannelSegment*>;

  std::span<ChannelSegment> segments() { return std::span(segments_).first(segment_count_); }
  int span() const { return regions_.front()->RegionSpan(direction_); }

  void CollectSegments(Region& region, Direction direction);
  void AddSegment(int position, const RegionNetEntry& entry);
  const RegionNetEntry& EntryOf(const ChannelSegment& segment, int position) const;

  int FitChannel(bool with_joins);
  void SegmentConstraint(ChannelSegment& a, ChannelSegment& b, bool with_joins);
  std::array<int, 2> CountCrossings(const ChannelSegment& a, const ChannelSegment& b, bool with_joins) const;
  bool AllowTouchingEnds();
  void ApplyTrackNumbers(int lift);

  Direction direction_ = kHorizontal;
  RegionList regions_;
  std::vector<ChannelSegment> segments_;  // Ordered by first region; those past the count are spare.
  std::size_t segment_count_ = 0;
  std::vector<HardPair> hard_pairs_;
  TrackOrder order_;
};

// The stage "Making rectangles": assigns the tracks of all horizontal channels, then of all vertical ones.
void MakeRectangles(Generation& run, RegionGraph& graph);

}  // namespace pexin::schematic
