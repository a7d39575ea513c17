/*
 * Keeps one byte per cell, in which a body or border bit blocks the cell and edge bits mark where
 * a region ends. Bodies are filled first, then come the border, the outline and the lines along
 * the symbols, which RectangleAt reads back as rectangles. Once ResetRegionMarks has cleared the
 * edge bits, the paint methods use their place for wave labels and crossing counts.
 */
#include "schematic/router/routing_grid.h"

#include <algorithm>

namespace pexin::schematic {

RoutingGrid::RoutingGrid(const Generation& run, const SheetRecord& sheet)
    : width_(run.layout.Wx), height_(run.layout.Wy), cells_(static_cast<std::size_t>(width_) * height_) {
  for (const SectionRecord* section : sheet.slots) {
    if (section != nullptr) Fill(SymbolRect(run.model, *section), kBody);
  }
}

void RoutingGrid::MarkSheetBorder() {
  const CellRect inner = routable();
  Fill({0, 0, inner.x1 - 1, height_ - 1}, kBorder);
  Fill({inner.x2 + 1, 0, width_ - 1, height_ - 1}, kBorder);
  Fill({0, 0, width_ - 1, inner.y1 - 1}, kBorder);
  Fill({0, inner.y2 + 1, width_ - 1, height_ - 1}, kBorder);
}

void RoutingGrid::MarkSheetOutline() {
  const auto [x1, y1, x2, y2] = routable();
  SetEdgeBits({x1, y1, x2, y1}, kTopEdge);
  SetEdgeBits({x1, y2, x2, y2}, kBottomEdge);
  SetEdgeBits({x1, y1, x1, y2}, kLeftEdge);
  SetEdgeBits({x2, y1, x2, y2}, kRightEdge);
  // A corner cell ends a region on two sides, so it gets both bits together, after the plain
  // sides.
  SetEdgeBits({x1, y1, x1, y1}, kTopEdge | kLeftEdge);
  SetEdgeBits({x2, y1, x2, y1}, kTopEdge | kRightEdge);
  SetEdgeBits({x2, y2, x2, y2}, kBottomEdge | kRightEdge);
  SetEdgeBits({x1, y2, x1, y2}, kBottomEdge | kLeftEdge);
}

// Each line is marked in the cells on both its sides. For a body in rows 4 to 9, row 3 gets the
// bottom edge, and row 4 gets the top edge left and right of the body. Those two parts start
// outside the body, because a blocked cell stops a line.
void RoutingGrid::ExtendEdges(const CellRect& body) {
  const auto [x1, y1, x2, y2] = body;
  ExtendEdgeRow({x1, y2 + 1}, kTopEdge);
  ExtendEdgeRow({x1, y1 - 1}, kBottomEdge);
  for (const int x : {x1 - 1, x2 + 1}) {
    ExtendEdgeRow({x, y1}, kTopEdge);
    ExtendEdgeRow({x, y2}, kBottomEdge);
  }
  ExtendEdgeColumn({x1 - 1, y1}, kRightEdge);
  ExtendEdgeColumn({x2 + 1, y1}, kLeftEdge);
  for (const int y : {y1 - 1, y2 + 1}) {
    ExtendEdgeColumn({x1, y}, kLeftEdge);
    ExtendEdgeColumn({x2, y}, kRightEdge);
  }
}

// Only the start's row and column are read, which is enough because the lines run straight on. The
// start must be the rectangle's top left cell, since it grows only right and down.
CellRect RoutingGrid::RectangleAt(Cell start) const {
  const CellRect inner = routable();
  CellRect rect = {start.x, start.y, start.x, start.y};
  while (rect.x2 < inner.x2 && (GridGet({rect.x2, start.y}) & kRightEdge) == 0) ++rect.x2;
  while (rect.y2 < inner.y2 && (GridGet({start.x, rect.y2}) & kBottomEdge) == 0) ++rect.y2;
  return rect;
}

void RoutingGrid::ResetRegionMarks() {
  for (std::uint8_t& cell : cells_) cell &= kBody | kBorder;
}

void RoutingGrid::PaintWave(const Region& region) { SetEdgeBits(region.rect, region.wave << kEdgeShift); }

void RoutingGrid::PaintCrossings(const Region& region) {
  const auto [x1, y1, x2, y2] = region.rect;
  const std::array<CellRect, 4> cells = {
      {{x1, y1, x1, y2 - 1}, {x1, y1, x2 - 1, y1}, {x2, y1 + 1, x2, y2}, {x1 + 1, y2, x2, y2}}};
  for (const Side side : kSides) {
    // Pending links count here as well as fixed tracks.
    const auto count =
        std::ranges::count_if(region.nets, [&](const RegionNetEntry& entry) { return entry.HasLink(side); });
    SetEdgeBits(cells[side], static_cast<int>(count) << kEdgeShift);
  }
}

void RoutingGrid::Fill(const CellRect& rect, std::uint8_t value) {
  for (int x = rect.x1; x <= rect.x2; ++x) {
    for (int y = rect.y1; y <= rect.y2; ++y) GridSet({x, y}, value);
  }
}

// A free cell has nothing but edge bits.
void RoutingGrid::SetEdgeBits(const CellRect& rect, int bits) {
  for (int x = rect.x1; x <= rect.x2; ++x) {
    for (int y = rect.y1; y <= rect.y2; ++y) {
      if (IsFree({x, y})) GridSet({x, y}, static_cast<std::uint8_t>(bits));
    }
  }
}

// Runs from the start both ways until a cell is not free, so the border has to be marked first.
// The bit is added to those already there, because a row line and a column line can meet in one
// cell.
void RoutingGrid::ExtendEdge(Cell start, Cell step, std::uint8_t bit) {
  for (Cell cell = start; IsFree(cell); cell = {cell.x - step.x, cell.y - step.y}) cells_[Index(cell)] |= bit;
  for (Cell cell = {start.x + step.x, start.y + step.y}; IsFree(cell);
       cell = {cell.x + step.x, cell.y + step.y}) {
    cells_[Index(cell)] |= bit;
  }
}

}  // namespace pexin::schematic
