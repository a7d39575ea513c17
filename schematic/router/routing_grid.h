#pragma once

#include <cstdint>
#include <vector>

#include "schematic/model/generation.h"
#include "schematic/router/region.h"

namespace pexin::schematic {

// One byte for each cell of the usable sheet. It serves to cut the free space into regions.
class RoutingGrid {
 public:
  static constexpr int kBorderWidth = 2;

  static constexpr std::uint8_t kBody = 4;
  static constexpr std::uint8_t kBorder = 8;
  static constexpr std::uint8_t kOutside = 0xFF;
  // The cell lies on that edge of a free rectangle.
  static constexpr std::uint8_t kLeftEdge = 16;
  static constexpr std::uint8_t kRightEdge = 32;
  static constexpr std::uint8_t kTopEdge = 64;
  static constexpr std::uint8_t kBottomEdge = 128;
  static constexpr int kEdgeShift = 4;

  // A grid with the bodies of a placed sheet's symbols.
  RoutingGrid(const Generation& run, const SheetRecord& sheet);

  std::uint8_t GridGet(Cell cell) const { return Contains(cell) ? cells_[Index(cell)] : kOutside; }
  void GridSet(Cell cell, std::uint8_t value) {
    if (Contains(cell)) cells_[Index(cell)] = value;
  }
  bool IsFree(Cell cell) const { return (GridGet(cell) & (kBody | kBorder)) == 0; }

  // The cells inside the border.
  CellRect routable() const {
    return {kBorderWidth, kBorderWidth, width_ - kBorderWidth - 1, height_ - kBorderWidth - 1};
  }

  void MarkSheetBorder();
  void MarkSheetOutline();
  // Continues the edges of a body through the free space, until they meet another body or the border.
  void ExtendEdges(const CellRect& body);
  // The free rectangle whose top left cell is `start`.
  CellRect RectangleAt(Cell start) const;
  // Leaves only bodies and border.
  void ResetRegionMarks();

  // For looking at a search or at the load on a region: these put the region's wave label, or for each side
  // the number of nets that cross it, in place of the edge bits of its cells.
  void PaintWave(const Region& region);
  void PaintCrossings(const Region& region);

 private:
  bool Contains(Cell cell) const { return cell.x >= 0 && cell.x < width_ && cell.y >= 0 && cell.y < height_; }
  int Index(Cell cell) const { return cell.x * height_ + cell.y; }
  void Fill(const CellRect& rect, std::uint8_t value);
  void SetEdgeBits(const CellRect& rect, int bits);
  void ExtendEdgeRow(Cell start, std::uint8_t bit) { ExtendEdge(start, {1, 0}, bit); }
  void ExtendEdgeColumn(Cell start, std::uint8_t bit) { ExtendEdge(start, {0, 1}, bit); }
  void ExtendEdge(Cell start, Cell step, std::uint8_t bit);

  int width_;
  int height_;
  std::vector<std::uint8_t> cells_;
};

}  // namespace pexin::schematic
