/*
 * Builds an order graph over the segments of a channel and turns it into track levels by walking
 * upward from the roots. The relations live in the segments themselves, as pointers into the span
 * given to Reset, and the sequence of roots_ decides who chooses a level first. Relax reads the
 * levels of the last AssignTrackLevels but changes only relations and roots, so the levels are out
 * of date until AssignTrackLevels runs again.
 */
#include "schematic/router/track_order.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace pexin::schematic {
namespace {

bool Holds(const ChannelSegment::List& list, const ChannelSegment& segment) {
  return std::ranges::find(list, &segment) != list.end();
}

// Conflicts without a level yet hold a negative value and never match. The list is in no order, so
// it is searched afresh after each step: with conflicts at 3, 0 and 1 and a start of 0, the result
// is 2.
int LowestFreeLevel(const ChannelSegment& segment, int level) {
  while (std::ranges::find(segment.conflicts, level, &ChannelSegment::level) != segment.conflicts.end()) {
    ++level;
  }
  return level;
}

// A fixed segment does not move, but what lies above it is pushed up all the same. Returns false if that has
// been done for this level: doing it again changes nothing, and doing it for every path takes exponential
// time.
bool RefuseLevel(ChannelSegment& segment, int level) {
  std::vector<bool>& refused = segment.refusedLevels;
  if (std::ssize(refused) <= level) refused.resize(level + 1);
  if (refused[level]) return false;
  refused[level] = true;
  return true;
}

}  // namespace

void TrackOrder::Reset(std::span<ChannelSegment> segments) {
  segments_ = segments;
  roots_.clear();
  for (ChannelSegment& segment : segments_) {
    segment.upper.clear();
    segment.conflicts.clear();
    segment.attached = false;
  }
}

void TrackOrder::Order(ChannelSegment& high, ChannelSegment& low, bool overrule) {
  ++search_;
  if (Reaches(high, low)) {
    if (overrule) Exchange(high, low);
    return;
  }
  // An attached segment is either a root or above another segment. Without that, AssignTrackLevels
  // would not reach it.
  std::erase(roots_, &high);
  Attach(low);
  low.upper.push_back(&high);
  high.attached = true;
}

void TrackOrder::AddConflict(ChannelSegment& a, ChannelSegment& b) {
  if (Holds(a.conflicts, b)) return;
  a.conflicts.push_back(&b);
  b.conflicts.push_back(&a);
}

bool TrackOrder::DropConflict(ChannelSegment& a, ChannelSegment& b) {
  std::erase(a.conflicts, &b);
  return std::erase(b.conflicts, &a) > 0;
}

void TrackOrder::Attach(ChannelSegment& segment) {
  if (!std::exchange(segment.attached, true)) roots_.push_back(&segment);
}

int TrackOrder::AssignTrackLevels() {
  for (ChannelSegment& segment : segments_) {
    segment.level = ChannelSegment::kUnassigned;
    segment.refusedLevels.clear();
  }
  top_level_ = -1;
  for (ChannelSegment* root : roots_) AssignTrackLevels(*root, 0);
  return top_level_;
}

void TrackOrder::AssignTrackLevels(ChannelSegment& segment, int start) {
  // Within one assignment a level only rises: a segment is walked again only when another path
  // asks for more than it has. The visiting mark keeps the walk from entering a segment that is
  // still on the current path.
  if (segment.level >= start || segment.visiting) return;
  int level = start;
  if (!segment.IsFixed()) {
    level = segment.level = LowestFreeLevel(segment, start);
  } else if (start <= segment.fixedTrack) {
    level = segment.level = segment.fixedTrack;
  } else if (!RefuseLevel(segment, start)) {
    return;
  }
  // For a fixed segment that was refused, this is the requested level, not its own. Fixed at 1 and
  // asked for 3, it keeps its track, but 3 counts for the highest level and the segments above
  // start at 4.
  top_level_ = std::max(top_level_, level);
  segment.visiting = true;
  for (ChannelSegment* above : segment.upper) AssignTrackLevels(*above, level + 1);
  segment.visiting = false;
}

bool TrackOrder::Relax(int span) {
  bool cut = false;
  for (ChannelSegment& segment : segments_) {
    // The |= does not short-circuit, so each segment that is too high loses one order in the same
    // pass. The any_of below stops at its first success.
    if (segment.level >= span) cut |= BreakConstraint(segment);
  }
  return cut ||
         std::ranges::any_of(segments_, [&](ChannelSegment& segment) { return BreakConstraint(segment); }) ||
         SortRootsByConflicts();
}

bool TrackOrder::Reaches(ChannelSegment& from, const ChannelSegment& to) {
  // Order raises search_ before each search, so marks from earlier searches are stale and need no
  // clearing.
  from.reachedBy = search_;
  for (ChannelSegment* above : from.upper) {
    if (above == &to || (above->reachedBy != search_ && Reaches(*above, to))) return true;
  }
  return false;
}

void TrackOrder::Exchange(ChannelSegment& a, ChannelSegment& b) {
  const auto exchange_in = [&](ChannelSegment::List& list) {
    for (ChannelSegment*& segment : list) {
      if (segment == &a || segment == &b) segment = segment == &a ? &b : &a;
    }
  };
  // The two trade places as nodes of the graph, which therefore stays acyclic; their conflicts
  // stay with them. If b was directly above a, the swap leaves b in its own list, and the
  // replacement below turns that entry into a.
  std::swap(a.upper, b.upper);
  exchange_in(roots_);
  for (ChannelSegment& segment : segments_) exchange_in(segment.upper);
}

// Turns the order between a segment and its first parent into a conflict.
bool TrackOrder::BreakConstraint(ChannelSegment& segment) {
  const auto is_parent = [&](const ChannelSegment& other) { return Holds(other.upper, segment); };
  const auto parent = std::ranges::find_if(segments_, is_parent);
  if (parent == segments_.end()) return false;
  std::erase(parent->upper, &segment);
  AddConflict(*parent, segment);
  // With its last parent gone, the segment must become a root. The search may begin at `parent`,
  // because find_if has ruled out the segments before it.
  if (std::none_of(parent, segments_.end(), is_parent)) roots_.push_back(&segment);
  return true;
}

bool TrackOrder::SortRootsByConflicts() {
  const auto conflict_count = [](const ChannelSegment* segment) { return segment->conflicts.size(); };
  // An unchanged sequence would give the same levels again, so this reports that nothing is left
  // to try.
  if (std::ranges::is_sorted(roots_, std::greater(), conflict_count)) return false;
  std::ranges::stable_sort(roots_, std::greater(), conflict_count);
  return true;
}

}  // namespace pexin::schematic
