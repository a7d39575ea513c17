// Gives the wires of one channel their track levels.
//
// Segments that overlap are either ordered, because one order has fewer crossings, or merely in conflict. The
// orders form an acyclic graph, and each segment gets the lowest level that the graph and its conflicts
// allow. While that takes more tracks than the channel has, orders are weakened to conflicts.
#pragma once

#include <span>
#include <vector>

namespace pexin::schematic {

// One run of a net along a channel.
struct ChannelSegment {
  static constexpr int kUnassigned = -2;
  using List = std::vector<ChannelSegment*>;

  int net = 0;
  int first = 0;  // The regions at its ends, as positions in the channel.
  int last = 0;
  int fixedTrack = -1;  // Not negative when one of its crossings already has a track.
  int level = kUnassigned;

  // The order graph.
  List upper;      // These must get a higher level.
  List conflicts;  // These must get another level.
  bool attached = false;
  std::vector<bool> refusedLevels;  // By level: the orders asked for it, and the fixed track is lower.
  bool visiting = false;
  unsigned reachedBy = 0;

  bool IsFixed() const { return fixedTrack >= 0; }
};

class TrackOrder {
 public:
  // Starts over, with no relation between the segments. They must stay where they are.
  void Reset(std::span<ChannelSegment> segments);

  // Makes `high` get a higher level than `low`. If the graph says the contrary, the two exchange their places
  // in it when `overrule` is set, and nothing changes when it is not.
  void Order(ChannelSegment& high, ChannelSegment& low, bool overrule);
  static void AddConflict(ChannelSegment& a, ChannelSegment& b);
  // Returns false when the two were not in conflict.
  static bool DropConflict(ChannelSegment& a, ChannelSegment& b);
  // Puts a segment that is not in the graph yet at its bottom.
  void Attach(ChannelSegment& segment);

  // Sets the levels and returns the highest.
  int AssignTrackLevels();
  // Weakens the orders that pushed levels to `span` or beyond, else any one order, else lets the segments
  // with the most conflicts choose first. Returns false when nothing of this is left to do.
  bool Relax(int span);

 private:
  void AssignTrackLevels(ChannelSegment& segment, int start);
  bool Reaches(ChannelSegment& from, const ChannelSegment& to);
  void Exchange(ChannelSegment& a, ChannelSegment& b);
  bool BreakConstraint(ChannelSegment& segment);
  bool SortRootsByConflicts();

  std::span<ChannelSegment> segments_;
  ChannelSegment::List roots_;
  int top_level_ = -1;
  unsigned search_ = 0;
};

}  // namespace pexin::schematic
