/*
 * Turns the marks of a RoutingGrid into linked rectangles and answers lookups on them. The
 * constructor blocks the border, draws the lines along the symbols, scans the cells for rectangles
 * and links each one to the neighbours that exist by then. After that it notes which regions lie
 * along the symbols' pin sides and clears the edge marks. Obstacles, neighbours and border lists
 * point into one deque, whose elements stay in place as it grows at the end.
 */
#include "schematic/router/region_graph.h"

#include <algorithm>
#include <utility>

namespace pexin::schematic {

Region* SymbolObstacle::FindSideRegion(Cell pin, Side side) const {
  for (Region* region : sides[side]) {
    const int track = TrackCoordinate(pin, side) - region->Origin(side);
    if (track >= 0 && track < region->RegionSpan(side)) return region;
  }
  return nullptr;
}

// Index reads routable_, which is declared, and therefore set, before region_of_cell_. The table
// ends just after the last routable cell: with x2 = 9 and y2 = 4 it has 50 entries, and cell (9,
// 4) has index 49.
RegionGraph::RegionGraph(Generation& run, const SheetRecord& sheet)
    : grid_(run, sheet), routable_(grid_.routable()), region_of_cell_(Index({routable_.x2 + 1, 0})) {
  grid_.MarkSheetBorder();
  CreateRegionBoundaries(run, sheet);
  const int cells = (routable_.x2 - routable_.x1 + 1) * (routable_.y2 - routable_.y1 + 1);
  CreateRegions(OpenStage(run, Text::CreatingRegions, cells));
  for (SymbolObstacle& obstacle : obstacles_) {
    for (const PinSide side : {PinSide::Left, PinSide::Top, PinSide::Right, PinSide::Bottom}) {
      if (obstacle.section->sidePins[static_cast<int>(side)] > 0) CollectSideRegions(obstacle, SideOf(side));
    }
  }
  grid_.ResetRegionMarks();
}

Region* RegionGraph::FindRegionAt(Cell cell) const {
  return routable_.Contains(cell) ? region_of_cell_[Index(cell)] : nullptr;
}

const SymbolObstacle& RegionGraph::FindObstacle(const SectionRecord& section) const {
  const auto slot = [](const SectionRecord& of) { return std::pair(of.column, of.row); };
  // The binary search relies on CreateRegionBoundaries adding the obstacles by column and then by
  // row.
  return *std::ranges::lower_bound(obstacles_, slot(section), {},
                                   [&](const SymbolObstacle& obstacle) { return slot(*obstacle.section); });
}

bool RegionGraph::TouchesBorder(const Region& region, Side side) const {
  return !routable_.Contains(region.Outside(side, 0));
}

bool RegionGraph::InBorderList(const Region& region, Side side) const {
  return TouchesBorder(region, side) && (IsLeftOrTop(side) || !TouchesBorder(region, Opposite(side)));
}

void RegionGraph::CreateRegionBoundaries(Generation& run, const SheetRecord& sheet) {
  Progress& progress = OpenStage(run, Text::CreatingBoundaries, sheet.columns * sheet.rows);
  grid_.MarkSheetOutline();
  for (int column = 0; column < sheet.columns; ++column) {
    for (int row = 0; row < sheet.rows; ++row) {
      progress.Step(column * sheet.rows + row);
      if (const SectionRecord* section = SectionAtSlot(sheet, column, row)) {
        obstacles_.push_back({.section = section, .rect = SymbolRect(run.model, *section), .sides = {}});
        grid_.ExtendEdges(obstacles_.back().rect);
      }
    }
  }
}

void RegionGraph::CreateRegions(Progress& progress) {
  constexpr std::uint8_t kStartEdges = RoutingGrid::kLeftEdge | RoutingGrid::kTopEdge;
  int scanned = 0;
  for (int x = routable_.x1; x <= routable_.x2; ++x) {
    for (int y = routable_.y1; y <= routable_.y2; ++y) {
      ++scanned;
      const Cell cell = {x, y};
      // Scanning down each column from the left meets a rectangle at its top left cell first;
      // AddRegion then claims its other cells, which are skipped here.
      if (region_of_cell_[Index(cell)] != nullptr || (grid_.GridGet(cell) & kStartEdges) == 0) continue;
      progress.Step(scanned);
      AddRegion(grid_.RectangleAt(cell));
    }
  }
}

void RegionGraph::AddRegion(const CellRect& rect) {
  Region& region = regions_.emplace_back(rect);
  for (const Side side : kSides) {
    LinkRegionSide(region, side);
    if (InBorderList(region, side)) border_lists_[side].push_back(&region);
  }
  for (int x = rect.x1; x <= rect.x2; ++x) {
    std::fill_n(region_of_cell_.begin() + Index({x, rect.y1}), rect.y2 - rect.y1 + 1, &region);
  }
}

// Sets both directions at once. A neighbour that does not exist yet is passed over here and makes
// the link when it is added itself.
void RegionGraph::LinkRegionSide(Region& region, Side side) const {
  if (Region* other = FindRegionAt(region.Outside(side, 0))) {
    region.neighbour[side] = other;
    other->neighbour[Opposite(side)] = &region;
  }
}

void RegionGraph::CollectSideRegions(SymbolObstacle& obstacle, Side side) const {
  const Region body(obstacle.rect);
  // The lines drawn from the symbol's corners make the first region start at track 0. For a symbol
  // of 6 rows beside regions of 2 and 4 rows, the tracks looked up are 0 and 2.
  for (int track = 0; track < body.RegionSpan(side);) {
    Region* region = FindRegionAt(body.Outside(side, track));
    if (region == nullptr) return;
    region->facesPins[Opposite(side)] = true;
    obstacle.sides[side].push_back(region);
    track += region->RegionSpan(side);
  }
}

Progress& OpenStage(Generation& run, Text stage, int total) {
  Progress& progress = run.services.progress();
  progress.Open(LoadText(Text::Routing), LoadText(stage), total);
  return progress;
}

}  // namespace pexin::schematic
