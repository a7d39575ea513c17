/*
 * Computes the layout of a sheet's picture without drawing anything: text sizes, symbol bodies,
 * and the candidate places for net names. Texts are measured by character count alone, and a spot
 * becomes a box by shifting its anchor by halves of the text's size. The room for a label end's
 * name depends on the other named ends, which have to be sorted by height first. The y axis points
 * down, so "above" means a smaller y.
 */
#include "host/picture/geometry.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace pexin::host::picture {
namespace {

constexpr int kLongestLead = 30;
constexpr int kNameBand = 22;  // Above and below a body.
constexpr int kPinClearance = 12;
// Most label ends are the stubs of pins: their names start next to the body and run out along the lead.
constexpr int kNameInset = kStubLength + kLongestLead - kGap - 2;
constexpr int kLargeFont = 18;
constexpr int kSmallestFont = 6;

// That of a capital, with a little air.
int TextHeight(int font) { return font * 3 / 4 + 2; }

// Above and below a horizontal wire, the text extending from `from` in the direction of `step`.
void AddSpotsAlong(std::vector<Spot>& spots, Point from, int step, int clearance) {
  spots.push_back({{from.x, from.y - clearance}, Toward(step), kEnd});
  spots.push_back({{from.x, from.y + clearance}, Toward(step), kBegin});
}

// Right and left of a vertical wire.
void AddSpotsBeside(std::vector<Spot>& spots, Point at, int clearance) {
  spots.push_back({{at.x + clearance, at.y}, kBegin, kMiddle});
  spots.push_back({{at.x - clearance, at.y}, kEnd, kMiddle});
}

}  // namespace

// A character is a little more than 3/5 of the font's size wide.
int TextWidth(std::size_t characters, int font) {
  // Adding 99 rounds up, so that a text is not taken for narrower than it is: 10 characters at
  // font 16 give 97.6, hence 98.
  return static_cast<int>((characters * font * 61 + 99) / 100);
}

int FittingFont(std::size_t characters, int room) {
  // The search stops at the smallest font even when the text is still too wide there, so a caller
  // that must have a fit has to check the width itself.
  int font = kLargeFont;
  while (font > kSmallestFont && TextWidth(characters, font) > room) --font;
  return font;
}

Box TextBox(const Spot& spot, std::size_t characters, int font) {
  const int width = TextWidth(characters, font);
  const int height = TextHeight(font);
  // The alignment's value is the number of halves to shift by: for a width of 98, kBegin leaves
  // the left edge at the anchor, kMiddle moves it 49 to the left and kEnd 98.
  const int left = spot.anchor.x - width * spot.across / 2;
  const int top = spot.anchor.y - height * spot.down / 2;
  return {left, top, left + width, top + height};
}

Point Moved(Point point, Point direction, int distance) {
  return {point.x + direction.x * distance, point.y + direction.y * distance};
}

Point DirectionOf(Point from, Point to) {
  // A difference in x decides before one in y. Two equal points give {0, -1}.
  if (from.x != to.x) return {to.x > from.x ? 1 : -1, 0};
  return {0, to.y > from.y ? 1 : -1};
}

Box Between(Point a, Point b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Point Inward(const sheet::Instance& instance, Point pin) {
  // The left and right sides are tested first, so a pin on a corner belongs to a vertical side.
  if (pin.x == instance.at.x) return {1, 0};
  if (pin.x == instance.at.x + instance.width) return {-1, 0};
  return {0, pin.y == instance.at.y ? 1 : -1};
}

Box BodyOf(const sheet::Instance& instance) {
  const Box outer = Between(instance.at, {instance.at.x + instance.width, instance.at.y + instance.height});
  // The fractions keep a body visible in small symbols: an outer rectangle of 100 by 60 gets leads
  // of 20 and bands of 20, which leaves a body of 60 by 20.
  const int lead = std::min(kLongestLead, outer.width() / 5);
  const int band = std::min(kNameBand, outer.height() / 3);
  Box body{outer.left + lead, outer.top + band, outer.right - lead, outer.bottom - band};
  for (const sheet::NamedPoint& pin : instance.pins) {
    if (Inward(instance, pin.at).x != 0) {
      // A pin near a corner would miss the shrunken body, so the body grows until it reaches past
      // the pin, but not beyond the outer rectangle.
      body.top = std::max(outer.top, std::min(body.top, pin.at.y - kPinClearance));
      body.bottom = std::min(outer.bottom, std::max(body.bottom, pin.at.y + kPinClearance));
    } else {
      body.left = std::max(outer.left, std::min(body.left, pin.at.x - kPinClearance));
      body.right = std::min(outer.right, std::max(body.right, pin.at.x + kPinClearance));
    }
  }
  return body;
}

int PinFont(const sheet::Instance& instance, const Box& body) {
  std::size_t left = 0;
  std::size_t right = 0;
  for (const sheet::NamedPoint& pin : instance.pins) {
    // Pins on the top and bottom edges are counted with the right side.
    std::size_t& longest = Inward(instance, pin.at).x > 0 ? left : right;
    longest = std::max(longest, pin.name.size());
  }
  return FittingFont(left + right, body.width() - 4 * kGap);
}

void SortByHeight(std::vector<NamedEnd>& ends) {
  std::sort(ends.begin(), ends.end(),
            [](const NamedEnd& a, const NamedEnd& b) { return a.connection->at.y < b.connection->at.y; });
}

int RoomFor(const NamedEnd& end, std::span<const NamedEnd> ends) {
  int room = std::numeric_limits<int>::max();
  const Point at = end.connection->at;
  // The binary search is what needs the sorting; the loop then stops at the first end more than a
  // stub's length below.
  const auto first = std::partition_point(ends.begin(), ends.end(), [&](const NamedEnd& other) {
    return other.connection->at.y < at.y - kStubLength;
  });
  for (auto other = first; other != ends.end() && other->connection->at.y <= at.y + kStubLength; ++other) {
    // Positive when the other end lies outward of this one. The end itself gives 0, and so does
    // everything for a vertical end, whose room stays unlimited.
    const int distance = (other->connection->at.x - at.x) * end.outward.x;
    if (distance <= 0) continue;
    // The name starts kNameInset (44) back from the end, so that much is added. At a distance of
    // 100, a port leaves 44 + 74 = 118, while a label end shares the gap and leaves 44 + 50 = 94.
    room = std::min(room, kNameInset + (other->is_port() ? distance - kPortLength : distance / 2));
  }
  return room;
}

std::vector<Spot> SpotsFor(const NamedEnd& end) {
  const Point at = end.connection->at;
  const bool is_port = end.is_port();
  const int clearance = (is_port ? kPortHalfWidth : kEndRadius) + kGap;
  const Spot beyond{Moved(at, end.outward, (is_port ? kPortLength : kEndRadius) + kGap + 2),
                    Toward(end.outward.x), Toward(end.outward.y)};
  std::vector<Spot> spots;
  if (is_port || end.outward.x == 0) spots.push_back(beyond);
  if (end.outward.x == 0) {
    AddSpotsBeside(spots, at, clearance + 2);
    return spots;
  }
  // The first pair starts back along the wire and runs outward; the second starts at the outer end
  // and runs back.
  AddSpotsAlong(spots, Moved(at, end.outward, -kNameInset), end.outward.x, clearance);
  AddSpotsAlong(spots, Moved(at, end.outward, is_port ? kPortLength : kEndRadius), -end.outward.x, clearance);
  if (!is_port) spots.push_back(beyond);
  return spots;
}

// At the label's own position first, then along the other pieces of its wire.
std::vector<Spot> SpotsFor(Point label, const sheet::Wire& wire) {
  std::vector<Spot> spots;
  const auto add = [&](Point at, bool horizontal) {
    if (!horizontal) return AddSpotsBeside(spots, at, kGap + 2);
    // Centred on the point first, then running right, then left.
    for (const int step : {0, 1, -1}) AddSpotsAlong(spots, at, step, kGap);
  };
  // The wire counts as horizontal here if the point one unit to the right is on it too.
  add(label, sheet::LiesOn({label.x + 1, label.y}, wire));
  for (std::size_t i = 1; i < wire.points.size(); ++i) {
    const Point a = wire.points[i - 1];
    const Point b = wire.points[i];
    add({(a.x + b.x) / 2, (a.y + b.y) / 2}, a.y == b.y);
  }
  return spots;
}

}  // namespace pexin::host::picture
