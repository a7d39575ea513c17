#pragma once

namespace pexin::platform {

// In pixels. The right and bottom edges lie outside.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr int width() const { return right - left; }
  constexpr int height() const { return bottom - top; }
  constexpr Rect Grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
  bool operator==(const Rect&) const = default;
};

}  // namespace pexin::platform
