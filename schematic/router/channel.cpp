#include "schematic/router/channel.h"

#include <algorithm>
#include <cstdlib>

namespace pexin::schematic {
namespace {

constexpr int kOverlapCost = 100;  // Two wires on top of each other, counted in crossings.
constexpr int kHardMargin = 50;

// Whether a wire of `a` that leaves the channel through `side` and one of `b` that leaves through the
// opposite side lie on one line. With joins, the stubs of the pins that share a rail count as such wires too.
bool ExitsCollide(const Region& region, const RegionNetEntry& a, const RegionNetEntry& b, Side side,
                  bool with_joins) {
  if (!a.HasTrack(side) || !b.HasTrack(Opposite(side))) return false;
  if (a.link[side] == b.link[Opposite(side)]) return true;
  if (!with_joins || region.sharedStubs.empty()) return false;

  const auto exits = [&](int net, int track) {
    std::vector<int> coordinates = {region.Origin(side) + track};
    for (const SharedStub& stub : region.sharedStubs) {
      if (stub.net == net && DirectionOf(stub.side) == DirectionOf(side)) {
        coordinates.push_back(TrackCoordinate(stub.cell, side));
      }
    }
    return coordinates;
  };
  const std::vector<int> of_a = exits(a.net, a.link[side]);
  return std::ranges::find_first_of(of_a, exits(b.net, b.link[Opposite(side)])) != of_a.end();
}

// The crossings of two nets within one region when `a` lies nearer to `side` of the channel.
int Crossings(const RegionNetEntry& a, const RegionNetEntry& b, Side side) {
  const auto runs_through = [&](const RegionNetEntry& entry) {
    return entry.HasLink(Clockwise(side)) && entry.HasLink(Anticlockwise(side));
  };
  const auto both_use = [&](Side end) { return a.HasLink(end) && b.HasLink(end); };
  const bool a_turns_away = a.HasLink(Opposite(side));
  const bool b_is_in_the_way = a_turns_away && runs_through(b);
  const bool a_is_in_the_way =
      b.HasLink(side) &&
      (runs_through(a) || (a_turns_away && (both_use(Clockwise(side)) || both_use(Anticlockwise(side)))));
  return int{b_is_in_the_way} + int{a_is_in_the_way};
}

// Whether two segments of a vertical channel that meet in one region may have the same column: the one from
// above must have turned off before the other starts.
bool MayShareColumn(const RegionNetEntry& earlier, const RegionNetEntry& later) {
  if (later.HasLink(kTop) || earlier.HasLink(kBottom)) return true;
  const int end = std::max(earlier.link[kLeft], earlier.link[kRight]);
  const auto starts_after_end = [&](Side side) { return !later.HasTrack(side) || later.link[side] > end; };
  return end >= 0 && (later.HasTrack(kLeft) || later.HasTrack(kRight)) && starts_after_end(kLeft) &&
         starts_after_end(kRight);
}

}  // namespace

Region& ChannelStart(Region& region, Direction direction) {
  Region* start = &region;
  while (start->neighbour[direction] != nullptr) start = start->neighbour[direction];
  return *start;
}

bool WirePath::ChannelFits(Region& region, Direction direction) {
  CollectSegments(region, direction);
  return segment_count_ < 2 || FitChannel(false) < span();
}

const RegionList& WirePath::AssignTracks(Region& region, Direction direction, bool from_far_side) {
  CollectSegments(region, direction);
  const int top = FitChannel(true);
  ApplyTrackNumbers(from_far_side ? std::max(span() - top - 1, 0) : 0);
  return regions_;
}

void WirePath::CollectSegments(Region& region, Direction direction) {
  direction_ = direction;
  regions_.assign(1, &ChannelStart(region, direction));
  while (Region* next = regions_.back()->neighbour[Opposite(direction)]) regions_.push_back(next);

  segment_count_ = 0;
  for (int position = 0; position < std::ssize(regions_); ++position) {
    for (const RegionNetEntry& entry : regions_[position]->nets) {
      if (!entry.HasLink(direction) && !entry.HasLink(Opposite(direction))) continue;
      const auto covers = [&](const ChannelSegment& segment) {
        return segment.net == entry.net && segment.last >= position;
      };
      if (std::ranges::none_of(segments(), covers)) AddSegment(position, entry);
    }
  }
}

void WirePath::AddSegment(int position, const RegionNetEntry& entry) {
  if (segment_count_ == segments_.size()) segments_.emplace_back();
  ChannelSegment& segment = segments_[segment_count_++];
  const Side onward = Opposite(direction_);
  const Side followed = entry.HasLink(onward) ? onward : direction_;
  segment.net = entry.net;
  segment.first = segment.last = position;
  segment.fixedTrack = entry.link[followed];
  while (const RegionNetEntry* next = regions_[segment.last]->EntryBeyond(onward, entry.net)) {
    ++segment.last;
    if (!next->HasLink(followed)) break;
    if (next->HasTrack(followed)) segment.fixedTrack = next->link[onward];
  }
}

const RegionNetEntry& WirePath::EntryOf(const ChannelSegment& segment, int position) const {
  return *regions_[position]->FindNetEntry(segment.net);
}

// Returns the highest level, which is below the span if the channel fits.
int WirePath::FitChannel(bool with_joins) {
  const std::span<ChannelSegment> all = segments();
  order_.Reset(all);
  hard_pairs_.clear();
  if (!all.empty()) order_.Attach(all.front());
  for (std::size_t k = 1; k < all.size(); ++k) {
    for (std::size_t l = 0; l < k; ++l) {
      if (all[l].last >= all[k].first) SegmentConstraint(all[k], all[l], with_joins);
      order_.Attach(all[k]);
    }
  }
  int top = order_.AssignTrackLevels();
  while (top >= span() && (order_.Relax(span()) || AllowTouchingEnds())) top = order_.AssignTrackLevels();
  return top;
}

// Relates two segments that overlap, of which `a` is the later.
void WirePath::SegmentConstraint(ChannelSegment& a, ChannelSegment& b, bool with_joins) {
  if (a.IsFixed() && b.IsFixed()) {
    if (a.fixedTrack != b.fixedTrack) TrackOrder::AddConflict(a, b);
    return;
  }
  const auto [a_low, a_high] = CountCrossings(a, b, with_joins);
  const bool hard = std::abs(a_low - a_high) > kHardMargin;
  if (hard) hard_pairs_.emplace_back(&b, &a);
  if (a_low > a_high) {
    order_.Order(a, b, hard);
  } else if (a_high > a_low) {
    order_.Order(b, a, true);
  } else {
    TrackOrder::AddConflict(a, b);
  }
}

// The cost of giving `a` the lower level, and that of giving it the higher one.
std::array<int, 2> WirePath::CountCrossings(const ChannelSegment& a, const ChannelSegment& b,
                                            bool with_joins) const {
  const Side low_side = direction_ == kHorizontal ? kTop : kLeft;
  const std::array<Side, 2> sides = {low_side, Opposite(low_side)};
  std::array<int, 2> cost{};
  std::array<bool, 2> decided{};
  for (int position = a.first; position <= std::min(a.last, b.last); ++position) {
    const RegionNetEntry& of_a = EntryOf(a, position);
    const RegionNetEntry& of_b = EntryOf(b, position);
    for (const int i : {0, 1}) {
      if (decided[i]) continue;
      decided[i] = ExitsCollide(*regions_[position], of_a, of_b, sides[i], with_joins);
      if (decided[i]) {
        cost[1 - i] += kOverlapCost;
      } else {
        cost[i] += Crossings(of_a, of_b, sides[i]);
      }
    }
  }
  return cost;
}

// The last resort: lets one pair of segments that only meet in their end regions have the same level.
bool WirePath::AllowTouchingEnds() {
  const std::span<ChannelSegment> all = segments();
  for (auto earlier = all.begin(); earlier != all.end(); ++earlier) {
    for (auto later = earlier + 1; later != all.end() && later->first <= earlier->last; ++later) {
      if (earlier->last != later->first && later->last != earlier->first) continue;
      if (std::ranges::count(hard_pairs_, HardPair(&*earlier, &*later)) > 0) continue;
      if (direction_ == kVertical &&
          !MayShareColumn(EntryOf(*earlier, later->first), EntryOf(*later, later->first))) {
        continue;
      }
      if (TrackOrder::DropConflict(*earlier, *later)) return true;
    }
  }
  return false;
}

void WirePath::ApplyTrackNumbers(int lift) {
  for (const ChannelSegment& segment : segments()) {
    for (int position = segment.first; position <= segment.last; ++position) {
      RegionNetEntry& entry = *regions_[position]->FindNetEntry(segment.net);
      for (const Side side : {direction_, Opposite(direction_)}) {
        if (entry.link[side] == kPendingTrack) entry.link[side] = segment.level + lift;
      }
    }
  }
}

void MakeRectangles(Generation& run, RegionGraph& graph) {
  Progress& progress = OpenStage(run, Text::MakingRectangles, 2 * static_cast<int>(graph.regions().size()));
  WirePath channel;
  int step = 0;
  for (const Direction direction : {kHorizontal, kVertical}) {
    for (Region& region : graph.regions()) {
      progress.Step(++step);
      if (region.hasTracks[direction]) continue;
      const bool along_top = direction == kHorizontal && graph.InBorderList(region, kTop);
      for (Region* done : channel.AssignTracks(region, direction, along_top)) {
        done->hasTracks[direction] = true;
      }
    }
  }
}

}  // namespace pexin::schematic
