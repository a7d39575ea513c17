// The free space of a placed sheet as a graph of rectangles.
//
// Every edge of every symbol is extended until it meets another symbol or the border. The rectangles between
// these lines are the regions; each has at most one neighbour on each side.
#pragma once

#include <array>
#include <deque>
#include <vector>

#include "schematic/model/generation.h"
#include "schematic/router/region.h"
#include "schematic/router/routing_grid.h"

namespace pexin::schematic {

using RegionList = std::vector<Region*>;

struct SymbolObstacle {
  const SectionRecord* section = nullptr;
  CellRect rect;
  // The regions along each side that has connected pins, from the top or from the left.
  std::array<RegionList, 4> sides;

  // The region that the stub of a pin enters, or null.
  Region* FindSideRegion(Cell pin, Side side) const;
};

class RegionGraph {
 public:
  // Reports its two stages to the run's progress window.
  RegionGraph(Generation& run, const SheetRecord& sheet);
  RegionGraph(const RegionGraph&) = delete;
  RegionGraph& operator=(const RegionGraph&) = delete;

  // Ordered by left column, then by top row.
  std::deque<Region>& regions() { return regions_; }
  // Column by column of the slot grid.
  const std::vector<SymbolObstacle>& obstacles() const { return obstacles_; }
  RoutingGrid& grid() { return grid_; }

  Region* FindRegionAt(Cell cell) const;
  // The section must lie on this sheet.
  const SymbolObstacle& FindObstacle(const SectionRecord& section) const;

  bool TouchesBorder(const Region& region, Side side) const;
  // A region that reaches across the whole sheet is in the left or the top list only.
  bool InBorderList(const Region& region, Side side) const;
  const RegionList& BorderRegionList(Side side) const { return border_lists_[side]; }

 private:
  void CreateRegionBoundaries(Generation& run, const SheetRecord& sheet);
  void CreateRegions(Progress& progress);
  void AddRegion(const CellRect& rect);
  void LinkRegionSide(Region& region, Side side) const;
  void CollectSideRegions(SymbolObstacle& obstacle, Side side) const;
  int Index(Cell cell) const { return cell.x * (routable_.y2 + 1) + cell.y; }

  RoutingGrid grid_;
  CellRect routable_;
  std::deque<Region> regions_;
  RegionList region_of_cell_;
  std::vector<SymbolObstacle> obstacles_;
  std::array<RegionList, 4> border_lists_;
};

// Starts a stage of the router in the run's progress window.
Progress& OpenStage(Generation& run, Text stage, int total);

}  // namespace pexin::schematic
