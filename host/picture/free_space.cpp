/*
 * Measures how much of a box is covered by earlier boxes or lies off the page, and picks the least
 * covered candidate. A taken box is stored in pieces, one for each horizontal band it crosses, so
 * that a query is compared with the pieces in its own bands and not with everything drawn.
 */
#include "host/picture/free_space.h"

#include <algorithm>
#include <limits>

namespace pexin::host::picture {
namespace {

constexpr int kBandHeight = 40;

long SharedArea(const Box& a, const Box& b) {
  const long width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

// The extra band holds the remainder: a page 100 high gets three bands, the last 20 high.
FreeSpace::FreeSpace(const Box& page) : page_(page), taken_(std::max(0, page.height()) / kBandHeight + 1) {}

template <typename Visit>
void FreeSpace::ForEachPiece(const Box& box, Visit visit) const {
  const int bottom = std::min(box.bottom, page_.bottom);
  for (int top = std::max(box.top, page_.top); top < bottom;) {
    const int band = (top - page_.top) / kBandHeight;
    const int end = std::min(bottom, page_.top + (band + 1) * kBandHeight);
    visit(band, Box{box.left, top, box.right, end});
    top = end;
  }
}

void FreeSpace::Take(const Box& box) {
  ForEachPiece(box, [&](int band, const Box& piece) { taken_[band].push_back(piece); });
}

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
  // Starts with the part off the page. Taken boxes that overlap each other count separately, so
  // the sum can exceed the box's own area.
  long area = SharedArea(box, box) - SharedArea(box, page_);
  ForEachPiece(box, [&](int band, const Box& piece) {
    for (const Box& taken : taken_[band]) area += SharedArea(piece, taken);
  });
  return area;
}

}  // namespace pexin::host::picture
