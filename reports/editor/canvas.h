#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/geometry.h"
#include "reports/text/line.h"

namespace pexin::reports {

struct Point {
  int x = 0;
  int y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
};

using platform::Rect;

inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;

// A font's measures in whole device units. There is no kerning: a text is as wide as its bytes together.
struct FontMetrics {
  int line_height = 1;
  std::array<int, 256> widths{};

  int Width(char byte) const { return widths[static_cast<unsigned char>(byte)]; }
  // The x behind `text` when it starts at `x`, with a tab stop at every multiple of `tab_width`.
  int Advance(int x, std::string_view text, int tab_width) const;
  // The distance of tab stops that are `columns` letters apart; at least 1.
  int TabWidth(int columns) const;
};

enum class Weight { kNormal, kBold };

// What the editor draws on: its window or a printed page.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual const FontMetrics& Metrics(Weight weight) const = 0;
  virtual void SetClip(Rect clip) = 0;
  virtual void FillRect(Rect rect, Color color) = 0;
  // `text` holds no tab; `origin` is the top left corner of its row.
  virtual void DrawText(Point origin, std::string_view text, Color color, Weight weight) = 0;
  // A file name, in UTF-8, centred at the top of `rect`.
  virtual void DrawHeading(Rect rect, std::string_view heading) = 0;
  virtual void DrawPolyline(std::span<const Point> points, Color color) = 0;
  // With a black outline.
  virtual void DrawPolygon(std::span<const Point> points, Color fill) = 0;
};

}  // namespace pexin::reports
