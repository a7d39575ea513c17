#pragma once

#include <deque>

#include "schematic/router/region.h"

namespace pexin::schematic {

// A row or a column of square regions, whose links a test sets by hand.
class RegionChain {
 public:
  RegionChain(Direction direction, int count, int size) {
    for (int i = 0; i < count; ++i) {
      const int x = direction == kHorizontal ? i * size : 0;
      const int y = direction == kVertical ? i * size : 0;
      Region& region = regions_.emplace_back(CellRect{x, y, x + size - 1, y + size - 1});
      if (i == 0) continue;
      region.neighbour[direction] = &regions_[i - 1];
      regions_[i - 1].neighbour[Opposite(direction)] = &region;
    }
  }

  Region& operator[](int position) { return regions_[position]; }
  int Link(int position, int net, Side side) { return regions_[position].FindNetEntry(net)->link[side]; }

  struct End {
    int position;
    Side side;
    int track;
  };

  // A wire that comes in at one place, runs along the chain with its track pending, and leaves at another.
  void AddWire(int net, End from, End to) {
    const Side onward = regions_[0].neighbour[kRight] != nullptr ? kRight : kBottom;
    OccupySide(regions_[from.position], net, from.side, from.track);
    for (int position = from.position; position < to.position; ++position) {
      OccupySide(regions_[position], net, onward, kPendingTrack);
      OccupySide(regions_[position + 1], net, Opposite(onward), kPendingTrack);
    }
    OccupySide(regions_[to.position], net, to.side, to.track);
  }

 private:
  std::deque<Region> regions_;
};

}  // namespace pexin::schematic
