// A free rectangle of the sheet, and the bookkeeping by which nets occupy its sides.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "schematic/model/netlist_model.h"
#include "schematic/router/word_map.h"

namespace pexin::schematic {

// A side of a region, or the way in which a pin faces or a wire travels. Sides go round clockwise.
using Side = int;
inline constexpr Side kLeft = 0;
inline constexpr Side kTop = 1;
inline constexpr Side kRight = 2;
inline constexpr Side kBottom = 3;
inline constexpr std::array<Side, 4> kSides = {kLeft, kTop, kRight, kBottom};

constexpr Side Clockwise(Side side) { return (side + 1) & 3; }
constexpr Side Opposite(Side side) { return (side + 2) & 3; }
constexpr Side Anticlockwise(Side side) { return (side + 3) & 3; }

// The way in which a wire runs that crosses a side. As a Side it is where such a channel starts.
using Direction = int;
inline constexpr Direction kHorizontal = 0;
inline constexpr Direction kVertical = 1;

constexpr Direction DirectionOf(Side side) { return side & 1; }
constexpr bool IsLeftOrTop(Side side) { return side < kRight; }

constexpr Side SideOf(PinSide side) {
  return std::array{kLeft, kRight, kTop, kBottom}[static_cast<int>(side)];
}

// The row of a cell for a horizontal wire, its column for a vertical one.
constexpr int TrackCoordinate(Cell cell, Side side) {
  return DirectionOf(side) == kHorizontal ? cell.y : cell.x;
}

// A link is a track, counted from the region's top row or left column, or one of these.
inline constexpr int kNoLink = -1;
inline constexpr int kPendingTrack = -2;  // The net crosses the side; the channel stage decides where.

// How one net uses one region.
struct RegionNetEntry {
  int net = 0;
  std::array<int, 4> link = {kNoLink, kNoLink, kNoLink, kNoLink};
  std::array<bool, 4> walked{};

  bool HasLink(Side side) const { return link[side] != kNoLink; }
  bool HasTrack(Side side) const { return link[side] >= 0; }
};

// A pin that enters a region from the same side as an earlier pin of its net.
struct SharedStub {
  int net = 0;
  Side side = kLeft;
  Cell cell;
};

struct Region {
  explicit Region(const CellRect& cells);

  // The number of tracks across a side.
  int RegionSpan(Side side) const {
    return DirectionOf(side) == kHorizontal ? rect.y2 - rect.y1 + 1 : rect.x2 - rect.x1 + 1;
  }
  // The row or column of a side's track 0.
  int Origin(Side side) const { return TrackCoordinate({rect.x1, rect.y1}, side); }
  // The cell just beyond a side, on one of its tracks.
  Cell Outside(Side side, int track) const;
  // Where a track of one side meets a track of a side next to it.
  Cell Crossing(Side side, int track, int cross_track) const;

  RegionNetEntry* FindNetEntry(int net) { return nets.Find(net); }
  const RegionNetEntry* FindNetEntry(int net) const { return nets.Find(net); }
  // The net's entry in the neighbour on a side, if there are both.
  RegionNetEntry* EntryBeyond(Side side, int net) const {
    return neighbour[side] != nullptr ? neighbour[side]->FindNetEntry(net) : nullptr;
  }
  // Whether the net's wire goes on beyond a side.
  bool ContinuesBeyond(Side side, int net) const;
  // Whether there is a neighbour on a side, and room for one more wire to it.
  bool CanCross(Side side) const {
    return neighbour[side] != nullptr && capacity[side] > 0 && neighbour[side]->capacity[Opposite(side)] > 0;
  }
  // Whether no other net uses a track.
  bool IsTrackFree(Side side, int net, int track) const;
  // The wires that turn between two sides next to each other.
  int TurnCount(Side a, Side b) const;

  // Until its own net is routed, each pin keeps one track free on all sides, so that it is not walled in.
  void ReservePinSpace();
  void ReleasePinSpace();

  CellRect rect;
  std::array<Region*, 4> neighbour{};
  std::array<int, 4> capacity{};    // Free tracks; reservations can take it below 0.
  int wave = 0;                     // The label of the running search; 0 for none.
  bool isTarget = false;            // Holds a pin that waits to be joined to the net being routed.
  std::array<bool, 4> facesPins{};  // The side lies along a symbol's side that has connected pins.
  std::array<int, 4> turns{};       // By corner, clockwise from the top left.
  std::array<bool, 2> hasTracks{};  // By direction: the channel stage has been here.
  WordMap<RegionNetEntry, &RegionNetEntry::net> nets;
  std::vector<SharedStub> sharedStubs;
};

// What it takes to undo an occupation. Records are undone in the reverse order of their making.
struct OccupyRecord {
  Region* region = nullptr;
  int net = 0;
  Side side = kLeft;
  bool createdEntry = false;
  int previousLink = kNoLink;
  std::optional<int> countedCorner = std::nullopt;
};

// Sets the net's link on a side and takes one track of the side's capacity.
OccupyRecord OccupySide(Region& region, int net, Side side, int link);
// Counts a turn from `entry` to the occupied side, unless the wire goes straight.
void CountTurn(OccupyRecord& exit, Side entry);
void UndoOccupy(const OccupyRecord& record);

// Whether a wire that comes in on `track` and turns toward `exit` would run into one that leaves the far side
// on `other_track`, where the two have to share the track that leads to the exit.
bool TrackOrderBlocked(int other_track, int track, Side exit);

}  // namespace pexin::schematic
