/*
 * Chooses tracks for the links of routed nets, either by walking out from the connected pins or by
 * following the pending links of one net. Both ways gather the tracks of a side in a FreeTracks,
 * strike out the used ones, and store the choice through SetTrack, so that a region and its
 * neighbour agree on their common side. A choice for one net is an obstacle for the next, so the
 * result depends on the sequence of nets. The walk relies on the walked marks in the net entries,
 * which ResolveTracksByWalking clears once all nets are done.
 */
#include "schematic/router/track_resolution.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "schematic/router/net_walk.h"

namespace pexin::schematic {
namespace {

// Passed as except_net when the net's own tracks count as used too.
constexpr int kAnyNet = kNoNet;

// The tracks across a side that are still to be had.
class FreeTracks {
 public:
  FreeTracks(int span, bool free) : free_(span, free) {}

  bool Has(int track) const { return InRange(track) && free_[track]; }
  // A value outside 0 to span - 1 is ignored, so RemoveUsed can hand over each link as it stands,
  // whether or not it holds a track.
  void Set(int track, bool free) {
    if (InRange(track)) free_[track] = free;
  }
  void RemoveUsed(const Region& region, Side side, int except_net) {
    for (const RegionNetEntry& entry : region.nets) {
      if (entry.net != except_net) Set(entry.link[side], false);
    }
  }
  // Of two that are equally near, the higher.
  std::optional<int> Nearest(int preferred) const {
    std::optional<int> best;
    for (int track = 0; InRange(track); ++track) {
      if (free_[track] && (!best || std::abs(track - preferred) <= std::abs(*best - preferred))) best = track;
    }
    return best;
  }

 private:
  bool InRange(int track) const { return track >= 0 && track < std::ssize(free_); }

  std::vector<bool> free_;
};

// The net must have an entry in `region`. The side is shared, so the entry beyond it, if there is
// one, gets the same track.
void SetTrack(Region& region, int net, Side side, int track) {
  region.FindNetEntry(net)->link[side] = track;
  if (RegionNetEntry* beyond = region.EntryBeyond(side, net)) beyond->link[Opposite(side)] = track;
}

FreeTracks TracksForTurn(const Region& region, const RegionNetEntry& entry, Side out) {
  // If the side already has a track, all others start as taken and that one is the only choice.
  FreeTracks tracks(region.RegionSpan(out), !entry.HasTrack(out));
  if (entry.HasTrack(out)) {
    tracks.Set(entry.link[out], true);
    return tracks;
  }
  // After the turn WalkTracks carries the track straight on without choosing again, so it must be
  // free in each region ahead that the net leaves through the same side. The net's own entries do
  // not count against it.
  for (const Region* ahead = &region; ahead != nullptr; ahead = ahead->neighbour[out]) {
    const RegionNetEntry* own = ahead->FindNetEntry(entry.net);
    if (own == nullptr || !own->HasLink(out)) break;
    tracks.RemoveUsed(*ahead, out, entry.net);
  }
  return tracks;
}

// Whether a turn would run into a wire that turns at the opposite corner on one of the same two tracks.
bool TurnCollides(const Region& region, int net, Side in, int in_track, Side out, int out_track) {
  return std::ranges::any_of(region.nets, [&](const RegionNetEntry& other) {
    // Entering at the left and leaving at the top, for example, only wires that join right and
    // bottom matter. Such a wire can share a line with the turn in two ways: its bottom track
    // equals out_track, or its right track equals in_track.
    if (other.net == net || !other.HasTrack(Opposite(in)) || !other.HasTrack(Opposite(out))) return false;
    const int ahead = other.link[Opposite(in)];
    const int behind = other.link[Opposite(out)];
    return (behind == out_track && TrackOrderBlocked(ahead, in_track, out)) ||
           (ahead == in_track && TrackOrderBlocked(behind, out_track, in));
  });
}

std::optional<int> ChooseTurnTrack(const Region& region, const RegionNetEntry& entry, Side in, int in_track,
                                   Side out) {
  const int span = region.RegionSpan(out);
  // The two sides may differ in length, so the track is scaled: track 1 of 4 becomes 1 * 8 / 4 = 2
  // on a side of 8.
  int preferred = in_track * span / region.RegionSpan(in);
  if (IsLeftOrTop(in) == IsLeftOrTop(out)) preferred = span - preferred - 1;

  FreeTracks tracks = TracksForTurn(region, entry, out);
  while (const std::optional<int> track = tracks.Nearest(preferred)) {
    if (!TurnCollides(region, entry.net, in, in_track, out, *track)) return track;
    // Striking out the colliding track makes Nearest offer the next one and lets the loop end when
    // none is left.
    tracks.Set(*track, false);
  }
  return std::nullopt;
}

bool WalkTracks(const RegionGraph& graph, const RoutedNet& net, Region& region, Side in, int in_track) {
  RegionNetEntry* entry = region.FindNetEntry(net.net);
  // Entering a region again through a side already walked ends the walk, so a net that forms a
  // loop does not recurse for ever.
  if (entry == nullptr || std::exchange(entry->walked[in], true)) return false;
  bool continued = false;
  for (const Side out : kSides) {
    if (entry->walked[out] || !entry->HasLink(out)) continue;
    Region* next = region.neighbour[out];
    // A side without a neighbour counts only if the net really ends there.
    if (next == nullptr && !EndsAt(graph, net, region, out)) continue;
    const std::optional<int> track =
        out == Opposite(in) ? in_track : ChooseTurnTrack(region, *entry, in, in_track, out);
    if (!track) continue;
    SetTrack(region, net.net, out, *track);
    // The side is marked only when the way beyond it led somewhere. The track that was set remains
    // in either case.
    if (next == nullptr || WalkTracks(graph, net, *next, Opposite(out), *track)) {
      entry->walked[out] = continued = true;
    }
  }
  return continued;
}

// The last region of the net's straight run of pending links through `side`. The tracks that are used on
// `measured` along it are taken out of `tracks`.
const Region& FollowPendingRun(const Region& from, int net, Side side, Side measured, FreeTracks& tracks) {
  const Region* region = &from;
  while (region->FindNetEntry(net)->link[side] == kPendingTrack &&
         region->EntryBeyond(side, net) != nullptr) {
    region = region->neighbour[side];
    tracks.RemoveUsed(*region, measured, kAnyNet);
    // Normally both regions hold the same value for their common side. If the far one already has
    // something else there, the run ends here.
    if (region->FindNetEntry(net)->link[Opposite(side)] != kPendingTrack) break;
  }
  return *region;
}

std::optional<int> ChooseRunTrack(const Region& region, int net, Side out) {
  FreeTracks tracks(region.RegionSpan(out), true);
  tracks.RemoveUsed(region, out, kAnyNet);
  const int start =
      FollowPendingRun(region, net, Opposite(out), out, tracks).FindNetEntry(net)->link[Opposite(out)];
  const int finish = FollowPendingRun(region, net, out, out, tracks).FindNetEntry(net)->link[Opposite(out)];
  // A negative value means no track. With none on either hand the lowest free track will do; two
  // different tracks rule out a single one; otherwise the known track is taken, provided it is
  // still free along the run.
  if (start < 0 && finish < 0) return tracks.Nearest(0);
  if (start >= 0 && finish >= 0 && start != finish) return std::nullopt;
  const int track = std::max(start, finish);
  return tracks.Has(track) ? std::optional(track) : std::nullopt;
}

}  // namespace

void ResolveTracksByWalking(RegionGraph& graph, const RoutedNets& nets) {
  for (const RoutedNet& net : nets) {
    for (const RoutePin& pin : net.pins) {
      // The marks stay between the pins of a net, so a later pin does not repeat what an earlier
      // one has covered.
      if (pin.connected) WalkTracks(graph, net, *pin.region, Opposite(pin.side), pin.TrackOffset());
    }
  }
  for (Region& region : graph.regions()) {
    for (RegionNetEntry& entry : region.nets) entry.walked = {};
  }
}

// On failure, the tracks set so far are kept.
bool ResolvePendingTracks(Region& region, int net, Side entry) {
  const RegionNetEntry* own = region.FindNetEntry(net);
  if (own == nullptr) return false;
  for (const Side out : kSides) {
    if (out == entry || !own->HasLink(out)) continue;
    if (own->link[out] == kPendingTrack) {
      if (region.EntryBeyond(out, net) == nullptr) return false;
      const std::optional<int> track = ChooseRunTrack(region, net, out);
      if (!track) return false;
      // This sets one link only. In the next region the side behind then holds this track, so
      // ChooseRunTrack takes it as its start and the same track is carried along the run.
      SetTrack(region, net, out, *track);
    } else if (out != Opposite(entry) || region.neighbour[out] == nullptr) {
      continue;
    }
    if (!ResolvePendingTracks(*region.neighbour[out], net, Opposite(out))) return false;
  }
  return true;
}

int LowestFreeTrack(const Region& region, Side side) {
  FreeTracks tracks(region.RegionSpan(side), true);
  tracks.RemoveUsed(region, side, kAnyNet);
  return tracks.Nearest(0).value_or(kNoLink);
}

}  // namespace pexin::schematic
