/*
 * Does the geometry of a region and the bookkeeping of its links, free tracks and turns.
 * OccupySide changes a side and returns a record, CountTurn may add a turn to that record, and
 * UndoOccupy reverts both.
 */
#include "schematic/router/region.h"

namespace pexin::schematic {
namespace {

// The two sides must be adjacent. The result is the one from which the other follows clockwise, so
// left and top give 0 in either order, and bottom and left give 3.
int CornerBetween(Side a, Side b) { return Clockwise(a) == b ? a : b; }

}  // namespace

Region::Region(const CellRect& cells) : rect(cells) {
  for (const Side side : kSides) capacity[side] = RegionSpan(side);
}

Cell Region::Outside(Side side, int track) const {
  return Crossing(side, track, IsLeftOrTop(side) ? -1 : RegionSpan(Clockwise(side)));
}

Cell Region::Crossing(Side side, int track, int cross_track) const {
  if (DirectionOf(side) == kHorizontal) return {rect.x1 + cross_track, rect.y1 + track};
  return {rect.x1 + track, rect.y1 + cross_track};
}

bool Region::ContinuesBeyond(Side side, int net) const {
  const RegionNetEntry* beyond = EntryBeyond(side, net);
  return beyond != nullptr && beyond->HasLink(Opposite(side));
}

bool Region::IsTrackFree(Side side, int net, int track) const {
  return std::ranges::none_of(
      nets, [&](const RegionNetEntry& entry) { return entry.net != net && entry.link[side] == track; });
}

int Region::TurnCount(Side a, Side b) const { return turns[CornerBetween(a, b)]; }

void Region::ReservePinSpace() {
  for (int& free_tracks : capacity) --free_tracks;
}

void Region::ReleasePinSpace() {
  for (int& free_tracks : capacity) ++free_tracks;
}

OccupyRecord OccupySide(Region& region, int net, Side side, int link) {
  RegionNetEntry* entry = region.FindNetEntry(net);
  OccupyRecord record = {.region = &region, .net = net, .side = side, .createdEntry = entry == nullptr};
  if (entry == nullptr) entry = &region.nets.Insert({.net = net});
  record.previousLink = std::exchange(entry->link[side], link);
  --region.capacity[side];
  return record;
}

void CountTurn(OccupyRecord& exit, Side entry) {
  if (DirectionOf(entry) == DirectionOf(exit.side)) return;
  const int corner = CornerBetween(entry, exit.side);
  ++exit.region->turns[corner];
  exit.countedCorner = corner;
}

void UndoOccupy(const OccupyRecord& record) {
  Region& region = *record.region;
  // Erasing the entry drops all its links, so later records on the same entry have to be undone
  // before this one.
  if (record.createdEntry) {
    region.nets.Erase(record.net);
  } else {
    region.FindNetEntry(record.net)->link[record.side] = record.previousLink;
  }
  ++region.capacity[record.side];
  if (record.countedCorner) --region.turns[*record.countedCorner];
}

// A negative other track counts as blocked, and so do equal tracks. Toward the top, track 2
// against 5 is clear and 5 against 2 is blocked; toward the bottom it is the reverse.
bool TrackOrderBlocked(int other_track, int track, Side exit) {
  return other_track < 0 || (IsLeftOrTop(exit) ? track >= other_track : other_track >= track);
}

}  // namespace pexin::schematic
