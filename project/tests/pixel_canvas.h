#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/canvas.h"

namespace pexin::project {

// Remembers each pixel's colour, and the texts apart from them.
class PixelCanvas : public platform::Canvas {
 public:
  void Fill(const platform::Rect& rect, platform::Color color) override {
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) pixels_[{x, y}] = color;
    }
  }

  void Text(const platform::Rect&, std::string_view text, platform::FontWeight, platform::Color) override {
    texts.append(text).append("|");
  }

  // One row of pixels: 'L' light, 'S' shadow, '#' highlight, '.' anything else.
  std::string Row(int y, int left, int right) {
    std::string row;
    for (int x = left; x < right; ++x) {
      using enum platform::Color;
      const platform::Color color = pixels_[{x, y}];
      row += color == kLight ? 'L' : color == kShadow ? 'S' : color == kHighlight ? '#' : '.';
    }
    return row;
  }

  std::string texts;

 private:
  std::map<std::pair<int, int>, platform::Color> pixels_;
};

}  // namespace pexin::project
