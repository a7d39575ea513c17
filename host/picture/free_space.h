#pragma once

#include <span>
#include <vector>

#include "host/picture/geometry.h"

namespace pexin::host::picture {

// Remembers what is already drawn on a page, so that texts can keep clear of it.
class FreeSpace {
 public:
  explicit FreeSpace(const Box& page);

  void Take(const Box& box);

  // The index of the first of the boxes that is free, or else of the one that is covered least. What lies off
  // the page counts as covered. `boxes` is not empty.
  std::size_t Best(std::span<const Box> boxes) const;

 private:
  // Cuts the part of a box that is on the page along the bands, and calls `visit(band, piece)` for each
  // piece.
  template <typename Visit>
  void ForEachPiece(const Box& box, Visit visit) const;
  long CoveredArea(const Box& box) const;

  Box page_;
  std::vector<std::vector<Box>> taken_;  // For each horizontal band of the page.
};

}  // namespace pexin::host::picture
