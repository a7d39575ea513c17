#include "schematic/router/path_search.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace pexin::schematic {
namespace {

constexpr int kStartWave = 1;

// Backtracking can try exponentially many paths. A trace that enters more regions than this has failed.
constexpr int kTraceSteps = 20000;
// Most traces are over before they have entered this many, and would gain nothing from remembering.
constexpr int kQuickSteps = 100;

// Whether all the net has in the region is a pin's stub, or tracks that are already fixed beside one.
bool IsPinOnly(const Region& region, const RegionNetEntry& entry) {
  const auto is_stub = [&](Side side) {
    return entry.HasTrack(side) && region.neighbour[side] == nullptr && region.facesPins[side];
  };
  return std::ranges::any_of(kSides, is_stub) && std::ranges::count(entry.link, kPendingTrack) == 0;
}

RoutePin* WaitingPin(RoutedNet& net, const Region& region) {
  const RegionNetEntry& entry = *region.FindNetEntry(net.net);
  for (const Side side : kSides) {
    if (!entry.HasTrack(side) || region.neighbour[side] != nullptr) continue;
    RoutePin* pin = net.FindPinAt(region, Opposite(side));
    if (pin != nullptr && !pin->connected) return pin;
  }
  return nullptr;
}

// Moves the net's straight run that leaves `last` through `exit` onto a track, if that is free all along.
// The move stays even when the trace goes another way after all.
bool AlignStraightRun(Region& last, Side exit, int track, int net) {
  const Side back = Opposite(exit);
  const auto previous = [&](Region& region) {
    const bool continues =
        region.FindNetEntry(net)->HasLink(back) && region.EntryBeyond(back, net) != nullptr;
    return continues ? region.neighbour[back] : nullptr;
  };
  for (Region* region = &last; region != nullptr; region = previous(*region)) {
    if (!region->IsTrackFree(exit, net, track)) return false;
  }
  for (Region* region = &last; region != nullptr; region = previous(*region)) {
    RegionNetEntry& entry = *region->FindNetEntry(net);
    entry.link[exit] = track;
    if (previous(*region) != nullptr) entry.link[back] = track;
  }
  return true;
}

}  // namespace

RoutePin* PathSearch::SearchPath(RoutedNet& net, Region& start) {
  StartWave(net.net);
  SourceRegions(start);
  const auto is_hit = [&](const Region& region) {
    return region.isTarget && region.FindNetEntry(net_) != nullptr;
  };
  if (ExpandWave(is_hit) == nullptr) return nullptr;

  const Front last_front = front();
  for (auto hit = last_front.rbegin(); hit != last_front.rend(); ++hit) {
    RoutePin* pin = is_hit(**hit) ? WaitingPin(net, **hit) : nullptr;
    if (pin == nullptr) continue;
    pin->region->isTarget = false;
    return TracePath(*pin->region, pin->side) != nullptr ? pin : nullptr;
  }
  return nullptr;
}

bool PathSearch::SearchPinToPin(int net, const RoutePin& a, const RoutePin& b, Route route) {
  if (route == Route::Shortest) {
    a.region->ReleasePinSpace();
    b.region->ReleasePinSpace();
  }
  StartWave(net);
  Label(*b.region, kStartWave);
  const auto found = [&] { return a.region->wave > kStartWave; };
  while (Advance(a.region)) {
    if (found() && route == Route::Shortest) break;
  }
  return found() && (a.region == b.region || TracePath(*a.region, a.side) != nullptr);
}

bool PathSearch::SearchToBorder(int net, Side border, Region& start) {
  StartWave(net);
  Label(start, kStartWave);
  if (ExpandWave([&](const Region& region) { return graph_.InBorderList(region, border); }) == nullptr) {
    return false;
  }
  Region& target =
      **std::ranges::find_if(graph_.BorderRegionList(border), [](const Region* r) { return r->wave != 0; });
  const int link = &target == &start ? start.FindNetEntry(net)->link[Opposite(border)] : kPendingTrack;
  const OccupyRecord exit = OccupySide(target, net, border, link);
  if (TracePath(target, border) != nullptr) return true;
  UndoOccupy(exit);
  return false;
}

bool PathSearch::SearchToBorder(int net, Side border) {
  StartWave(net);
  for (Region* region : graph_.BorderRegionList(border)) Label(*region, kStartWave);
  Region* hit = ExpandWave([&](const Region& region) { return region.FindNetEntry(net) != nullptr; });
  if (hit == nullptr) return false;

  // A trace takes its first track from the side behind it, so each way out needs a link there for now.
  std::array<bool, 4> borrowed{};
  for (const Side side : kSides) {
    const Region* next = hit->neighbour[side];
    const Side behind = Opposite(side);
    if (next == nullptr || next->wave == 0 || next->wave >= hit->wave) continue;
    if (hit->FindNetEntry(net)->HasLink(behind)) continue;
    OccupySide(*hit, net, behind, kPendingTrack);
    borrowed[behind] = true;
  }
  Region* end = TracePath(*hit, border);
  if (end != nullptr) OccupySide(*end, net, border, end->FindNetEntry(net)->link[Opposite(border)]);
  for (const Side side : kSides) {
    if (!borrowed[side] || hit->ContinuesBeyond(side, net)) continue;
    hit->FindNetEntry(net)->link[side] = kNoLink;
    ++hit->capacity[side];
  }
  return end != nullptr;
}

void PathSearch::ResetWaveLabels() {
  for (Region* region : labelled_) region->wave = 0;
  labelled_.clear();
  front_start_ = 0;
}

void PathSearch::StartWave(int net) {
  ResetWaveLabels();
  known_fits_.clear();
  wave_ = kStartWave;
  net_ = net;
  steps_left_ = kTraceSteps;
}

void PathSearch::Label(Region& region, int wave) {
  region.wave = wave;
  labelled_.push_back(&region);
}

// Labels the next front and tells whether it has any region. `relabelled` is entered at every arrival.
bool PathSearch::Advance(const Region* relabelled) {
  const std::size_t front_end = labelled_.size();
  ++wave_;
  for (; front_start_ < front_end; ++front_start_) {
    const Region& region = *labelled_[front_start_];
    for (const Side side : kSides) {
      if (!region.CanCross(side)) continue;
      Region& next = *region.neighbour[side];
      if (next.wave == 0 || &next == relabelled) Label(next, wave_);
    }
  }
  return !front().empty();
}

// Advances until the front holds a goal, and returns the first.
template <typename IsGoal>
Region* PathSearch::ExpandWave(IsGoal is_goal) {
  do {
    for (Region* region : front()) {
      if (is_goal(*region)) return region;
    }
  } while (Advance());
  return nullptr;
}

void PathSearch::SourceRegions(Region& region) {
  Label(region, kStartWave);
  for (Region* next : region.neighbour) {
    if (next == nullptr || next->wave != 0) continue;
    const RegionNetEntry* entry = next->FindNetEntry(net_);
    if (entry != nullptr && !IsPinOnly(*next, *entry)) SourceRegions(*next);
  }
}

// Returns the region where the path ends: one of the start set, or one where it joined the net's own wire.
Region* PathSearch::TracePath(Region& region, Side travel) {
  if (region.wave == kStartWave) return &region;
  --steps_left_;
  for (const Side exit : SideOrder(region, travel)) {
    if (steps_left_ < 0) break;
    if (!region.CanCross(exit)) continue;
    const int next_wave = region.neighbour[exit]->wave;
    if (next_wave == 0 || next_wave >= region.wave) continue;
    if (Region* end = TraceStep(region, travel, exit)) return end;
  }
  return nullptr;
}

Region* PathSearch::TraceStep(Region& region, Side travel, Side exit) {
  const Side entry = Opposite(travel);
  const bool straight = exit == travel;
  const int entry_link = region.FindNetEntry(net_)->link[entry];
  if (!straight && TurnBlocked(region, entry, exit, entry_link)) return nullptr;

  int link = straight ? entry_link : kPendingTrack;
  OccupyRecord leaving = OccupySide(region, net_, exit, link);
  Region& next = *region.neighbour[exit];
  const RegionNetEntry* own_wire = next.FindNetEntry(net_);
  const bool joins = own_wire != nullptr && own_wire->HasTrack(exit);
  if (joins) {
    const int track = own_wire->link[exit];
    if ((link != kPendingTrack && link != track) || !AlignStraightRun(region, exit, track, net_)) {
      UndoOccupy(leaving);
      return nullptr;
    }
    link = track;
  }
  const OccupyRecord entering = OccupySide(next, net_, Opposite(exit), link);
  CountTurn(leaving, entry);
  if (straight || ChannelFits(region, DirectionOf(travel))) {
    if (Region* end = joins ? &next : TracePath(next, exit)) return end;
  }
  UndoOccupy(entering);
  UndoOccupy(leaving);
  return nullptr;
}

// A trace that backtracks asks about the same channels again and again. Only its own net changes meanwhile,
// so that net's links in a channel decide the answer.
bool PathSearch::ChannelFits(Region& region, Direction direction) {
  if (kTraceSteps - steps_left_ < kQuickSteps) return channel_.ChannelFits(region, direction);
  const Region* start = &ChannelStart(region, direction);
  std::vector<int> key = {direction, start->rect.x1, start->rect.y1};
  for (const Region* part = start; part != nullptr; part = part->neighbour[Opposite(direction)]) {
    if (const RegionNetEntry* entry = part->FindNetEntry(net_)) {
      key.push_back(part->Origin(Clockwise(direction)));
      key.insert(key.end(), entry->link.begin(), entry->link.end());
    }
  }
  const auto [known, is_new] = known_fits_.try_emplace(std::move(key));
  if (is_new) known->second = channel_.ChannelFits(region, direction);
  return known->second;
}

std::array<Side, 4> SideOrder(const Region& region, Side travel) {
  constexpr int kUnlabelled = std::numeric_limits<int>::max();
  std::array<int, 4> waves{};
  for (const Side side : kSides) {
    const Region* next = region.neighbour[side];
    waves[side] = next != nullptr && next->wave != 0 ? next->wave : kUnlabelled;
  }
  std::array<Side, 4> order = kSides;
  std::ranges::sort(order, {}, [&](Side side) { return std::pair(waves[side], -side); });
  if (waves[travel] != kUnlabelled) {
    std::iter_swap(std::ranges::find(order, travel),
                   std::ranges::find(order, waves[travel], [&](Side side) { return waves[side]; }));
  }
  return order;
}

bool TurnBlocked(const Region& region, Side entry, Side exit, int track) {
  if (exit == entry) return false;  // The first step of a trace that comes in from the border.
  const Side ahead = Opposite(entry);
  if (region.capacity[exit] <= region.TurnCount(Opposite(exit), ahead)) return true;
  if (region.capacity[Opposite(exit)] != 0) return false;

  const auto crosser = std::ranges::find_if(region.nets, [&](const RegionNetEntry& other) {
    return other.HasLink(ahead) && !other.HasLink(entry) && !other.HasLink(exit);
  });
  if (crosser == region.nets.end()) return false;
  return region.RegionSpan(exit) > 1 || TrackOrderBlocked(crosser->link[ahead], track, exit);
}

}  // namespace pexin::schematic
