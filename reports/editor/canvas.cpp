#include "reports/editor/canvas.h"

#include <algorithm>
#include <cstdint>

namespace pexin::reports {
namespace {

// Far beyond any window, and far enough from the end of an int for whatever is added to it.
constexpr int kFarRight = 1 << 29;

}  // namespace

int FontMetrics::Advance(int x, std::string_view text, int tab_width) const {
  for (const char byte : text) {
    x = std::min(byte == '\t' ? (x / tab_width + 1) * tab_width : x + Width(byte), kFarRight);
  }
  return x;
}

int FontMetrics::TabWidth(int columns) const {
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{columns} * Width('a'), 1, kFarRight));
}

}  // namespace pexin::reports
