// Where the things in a sheet's picture go, in sheet units.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "environment/sk_editor/sheet_file.h"

namespace pexin::host::picture {

using sheet::Point;

inline constexpr int kPortLength = 26;
inline constexpr int kPortHalfWidth = 8;
inline constexpr int kEndRadius = 4;
inline constexpr int kGap = 4;  // Between a text and what it names.
inline constexpr int kStubLength = 20;

inline constexpr int kNetFont = 16;
inline constexpr int kSmallFont = 12;

struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  Box Grown(int margin) const { return {left - margin, top - margin, right + margin, bottom + margin}; }
};

Box Between(Point a, Point b);
Point Moved(Point point, Point direction, int distance);
// One step along an axis.
Point DirectionOf(Point from, Point to);

// Which point of a text's box lies at its anchor, in halves of the box's size.
enum Align { kBegin = 0, kMiddle = 1, kEnd = 2 };

// For a text that extends from its anchor in the direction of `step` (-1, 0 or 1).
inline Align Toward(int step) { return static_cast<Align>(kMiddle - step); }

// A place for a text.
struct Spot {
  Point anchor;
  Align across;
  Align down;
};

int TextWidth(std::size_t characters, int font);
Box TextBox(const Spot& spot, std::size_t characters, int font);
// The largest font at which the text is at most `room` wide.
int FittingFont(std::size_t characters, int room);

// The direction from a pin into its symbol.
Point Inward(const sheet::Instance& instance, Point pin);
// The part of a symbol's rectangle that is drawn as its body.
Box BodyOf(const sheet::Instance& instance);
// The font at which the longest names of the left and the right side fit beside each other.
int PinFont(const sheet::Instance& instance, const Box& body);

// A wire's end that has a name.
struct NamedEnd {
  const sheet::Connection* connection;
  Point outward;

  bool is_port() const { return connection->kind == sheet::Connection::Kind::Port; }
};

// How wide the name of a label end may be before it seems to belong to one of `ends` that faces it. The ends
// must be sorted by their height: only those beside the end are looked at.
int RoomFor(const NamedEnd& end, std::span<const NamedEnd> ends);
void SortByHeight(std::vector<NamedEnd>& ends);

// The places for the name of an end, and for that of a label on a wire, the best first. For a label end
// of a horizontal wire, the first two lie above and below each other.
std::vector<Spot> SpotsFor(const NamedEnd& end);
std::vector<Spot> SpotsFor(Point label, const sheet::Wire& wire);

}  // namespace pexin::host::picture
