#include "host/picture/free_space.h"

#include <algorithm>
#include <limits>

namespace pexin::host::picture {
namespace {

long SharedArea(const Box& a, const Box& b) {
  const long width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

std::size_t FreeSpace::Best(std::span<const Box> boxes) const {
  std::size_t best = 0;
  long least = std::numeric_limits<long>::max();
  for (std::size_t i = 0; i < boxes.size() && least > 0; ++i) {
    const long covered = CoveredArea(boxes[i]);
    if (covered < least) {
      best = i;
      least = covered;
    }
  }
  return best;
}

long FreeSpace::CoveredArea(const Box& box) const {
  long area = SharedArea(box, box) - SharedArea(box, page_);
  for (const Box& taken : taken_) area += SharedArea(box, taken);
  return area;
}

}  // namespace pexin::host::picture
