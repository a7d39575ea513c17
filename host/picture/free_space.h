#pragma once

#include <span>
#include <vector>

#include "host/picture/geometry.h"

namespace pexin::host::picture {

// Remembers what is already drawn on a picture, so that texts can keep clear of it.
class FreeSpace {
 public:
  explicit FreeSpace(const Box& page) : page_(page) {}

  void Take(const Box& box) { taken_.push_back(box); }

  // The index of the first of the boxes that is free, or else of the one that is covered least. `boxes` is
  // not empty.
  std::size_t Best(std::span<const Box> boxes) const;

 private:
  long CoveredArea(const Box& box) const;

  Box page_;
  std::vector<Box> taken_;
};

}  // namespace pexin::host::picture
