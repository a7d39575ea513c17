// Stored symbols depend on how this file rounds: it keeps its own approximations of pi, and is compiled
// without fused multiply-add.
#include "symbols/logiblox/template_image.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pexin::symbols {
namespace {

using Kind = TemplateGraphic::Kind;
using Side = SymbolImagePin::Side;
using Style = SymbolPolyline::Style;

constexpr char kReferencePrefix[] = "L";
constexpr int kScale = 2;
constexpr int kBubbleRadius = 5;
// Taken per unit of the doubled text size, yet subtracted in template units, before NameText
// scales the point.
constexpr double kLabelDropPerSize = 0.14;

// Arcs are worked out in tenths of an image unit.
constexpr int kTenths = 10;
// Both constants rest on a pi of 3.1415: 6.283 is twice that, and 180 / 3.1415 gives the factor
// below. Making only one of them more exact would upset a full turn of 360 degrees.
constexpr double kFullTurn = 6.283;
constexpr double kDegreesPerRadian = 57.29746936176985;

SymbolPoint Scaled(SymbolPoint point) { return {point.x * kScale, point.y * kScale}; }

// The points come by value, so scaling them in place leaves the template's own list alone.
SymbolPolyline Polyline(Style style, std::vector<SymbolPoint> points) {
  std::ranges::transform(points, points.begin(), Scaled);
  return {style, std::move(points)};
}

SymbolArc Circle(SymbolPoint centre, int radius) {
  return {.centre = Scaled(centre), .radius = radius * kScale};
}

// How an image places a text of some origin.
struct Placement {
  TextAnchor anchor;
  SymbolPoint text_offset;
};

// Nothing for an origin that is none. An upside-down text is written upright from the opposite point.
std::optional<Placement> PlacementOf(const TemplateText& text) {
  // Indexed by the distance from kUpperLeft, so the rows must follow the order of the origins, and
  // these must run without a gap. Counting back from kLowerRight mirrors the table: an upside-down
  // upper left text takes the last row, a middle centre one keeps its own.
  constexpr std::array<Placement, 9> kByOrigin = {{
      {TextAnchor::HighLeft, {1, 8}},
      {TextAnchor::MiddleLeft, {1, -8}},
      {TextAnchor::LowLeft, {1, 0}},
      {TextAnchor::HighCentre, {0, 8}},
      {TextAnchor::MiddleCentre, {0, -8}},
      {TextAnchor::LowCentre, {0, 0}},
      {TextAnchor::HighRight, {-5, 8}},
      {TextAnchor::MiddleRight, {-5, -8}},
      {TextAnchor::LowRight, {-5, 0}},
  }};
  if (text.origin < origin::kUpperLeft || text.origin > origin::kLowerRight) return std::nullopt;
  const bool upside_down = text.rotation % 4 == 2;
  return kByOrigin[upside_down ? origin::kLowerRight - text.origin : text.origin - origin::kUpperLeft];
}

SymbolText Text(const TemplateText& text) {
  // An unknown origin still yields a text, anchored low left with no offset.
  const Placement placement = PlacementOf(text).value_or(Placement{TextAnchor::LowLeft, {}});
  SymbolText record{
      .at = Scaled(text.at), .size = TextSizeCode(text.size), .anchor = placement.anchor, .text = text.text};
  // The offset is in image units, so it is added after the scaling; added before, it would be
  // doubled.
  Move(record.at, placement.text_offset);
  if (text.rotation == 1) record.rotation = 2;
  if (text.rotation == 3) record.rotation = 1;
  return record;
}

// The two corners may be given in either order, since they are sorted first. The outline repeats
// its first corner to close the figure.
SymbolImageGraphic Box(const TemplateGraphic& box) {
  const auto [left, right] = std::minmax(box.points[0].x, box.points[1].x);
  const auto [bottom, top] = std::minmax(box.points[0].y, box.points[1].y);
  if (box.kind == Kind::FilledBox) return SymbolFilledBox{Scaled({left, bottom}), Scaled({right, top})};
  return Polyline(Style::Outline,
                  {{left, bottom}, {left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

struct Vector {
  double x;
  double y;

  Vector operator-(Vector other) const { return {x - other.x, y - other.y}; }
  double Square() const { return x * x + y * y; }
};

Vector InTenths(SymbolPoint point) {
  return {1.0 * point.x * kScale * kTenths, 1.0 * point.y * kScale * kTenths};
}

// What is too large for an int is too large for an image as well, and stays so.
int RoundHalfUp(double value) { return static_cast<int>(std::clamp(std::floor(value + 0.5), -1e9, 1e9)); }

// atan2 answers between minus pi and pi, so a negative angle gets a full turn added. Straight down
// is -1.5708 + 6.283 = 4.7122, which becomes 269.997 and rounds to 270. A direction just below the
// positive x axis can come out as 360 instead of 0.
int Degrees(Vector direction) {
  const double angle = std::atan2(direction.y, direction.x);
  return RoundHalfUp((angle < 0 ? angle + kFullTurn : angle) * kDegreesPerRadian);
}

// Finds the circle through three points, of which the first and last give the two angles. Template
// points (0,0), (10,10) and (20,0) are (0,0), (200,200) and (400,0) in tenths; the centre is then
// (200,0) and the radius 200, stored as (20,0) and 20.
SymbolImageGraphic ArcThrough(const std::vector<SymbolPoint>& points) {
  const Vector first = InTenths(points[0]);
  const Vector last = InTenths(points[2]);
  const Vector u = InTenths(points[1]) - first;
  const Vector v = last - first;
  const double a = std::sqrt(u.Square());
  const double b = std::sqrt((v - u).Square());
  const double c = std::sqrt(v.Square());
  const double s = (a + b + c) * 0.5;
  const double area_squared = s * (s - a) * (s - b) * (s - c);
  const double cross = u.x * v.y - u.y * v.x;
  // Points on one line have no circle, and the divisions below would be by zero. In a very flat
  // triangle rounding can bring Heron's product to zero or less while the cross product is not
  // zero, hence both tests.
  if (cross == 0 || area_squared <= 0) return Polyline(Style::Outline, points);

  const int x = RoundHalfUp(first.x + (v.y * u.Square() - u.y * v.Square()) / (2 * cross));
  const int y = RoundHalfUp(first.y + (u.x * v.Square() - v.x * u.Square()) / (2 * cross));
  const Vector centre = {1.0 * x, 1.0 * y};
  // Centre and radius are rounded to whole tenths and then cut, so 157 tenths are stored as 15.
  // The angles are measured from the centre in tenths, before that cut.
  return SymbolArc{.centre = {x / kTenths, y / kTenths},
                   .radius = RoundHalfUp(a * b * c / (4 * std::sqrt(area_squared))) / kTenths,
                   .start_angle = Degrees(first - centre),
                   .end_angle = Degrees(last - centre)};
}

// The points are indexed without a check: a box needs two, an arc three and a circle one, which
// ReadGraphicItem ensures.
SymbolImageGraphic Graphic(const TemplateGraphic& item) {
  switch (item.kind) {
    case Kind::Box:
    case Kind::FilledBox:
      return Box(item);
    case Kind::Arc:
      return ArcThrough(item.points);
    case Kind::Circle:
      return Circle(item.points[0], item.radius);
    case Kind::Text:
      return Text(item.text);
    case Kind::Polyline:
      break;
  }
  return Polyline(Style::Plain, item.points);
}

bool IsUpright(Side side) { return side == Side::Bottom || side == Side::Top; }

bool IsBus(const TemplatePin& pin) { return pin.label && IsBusPinName(pin.label->text); }

// Left and right are tested first, so a pin on a corner belongs to one of them. A pin with an id
// that touches none of the edges counts as top.
Side SideOf(const SymbolTemplate& drawing, const TemplatePin& pin) {
  if (pin.id == TemplatePin::kNoId) return Side::Bottom;
  if (pin.ends.outer.x == drawing.first_corner.x) return Side::Left;
  if (pin.ends.outer.x == drawing.second_corner.x) return Side::Right;
  return pin.ends.outer.y == drawing.first_corner.y ? Side::Bottom : Side::Top;
}

// For a label of size 10 at y 50 the size becomes 20 and the drop 2.8; 47.2 is cut to 47 and
// scaled to 94. A hidden label, or one of a pin without an id, leaves the size at its default.
SymbolImagePin::NameText NameText(const TemplateText& label, bool has_id) {
  const int size = std::min<int>(label.size * kScale, UINT8_MAX);
  SymbolImagePin::NameText name;
  name.at = Scaled({label.at.x, static_cast<int>(label.at.y - kLabelDropPerSize * size)});
  if (const auto placement = PlacementOf(label)) name.anchor = placement->anchor;
  if (has_id && label.visible) name.size = static_cast<uint8_t>(size);
  return name;
}

SymbolImagePin Pin(const SymbolTemplate& drawing, const TemplatePin& pin) {
  const bool has_id = pin.id != TemplatePin::kNoId;
  SymbolImagePin record;
  record.number = pin.number;
  record.direction = pin.direction;
  record.side = SideOf(drawing, pin);
  record.position = kScale * (IsUpright(record.side) ? pin.ends.outer.x : pin.ends.outer.y);
  record.kind = has_id && IsBus(pin) ? BusPinKind(pin.direction) : SymbolImagePin::Kind::Drawn;
  if (pin.label) {
    record.name = pin.label->text;
    record.name_text = NameText(*pin.label, has_id);
  }
  return record;
}

// Shortens the line at the end that points into the symbol, and answers the centre of the bubble that fits
// there.
SymbolPoint MakeRoomForBubble(TemplateLine& line, Side side) {
  // The reference below picks whichever end lies further inward, so the line may run either way.
  // On the left side a line from x 0 to 30 gets its bubble centre at 25 and then ends at 20. These
  // are template units; Polyline and Circle scale them later.
  int SymbolPoint::*axis = IsUpright(side) ? &SymbolPoint::y : &SymbolPoint::x;
  const int inward = side == Side::Left || side == Side::Bottom ? 1 : -1;
  int& end = (line.outer.*axis - line.inner.*axis) * inward > 0 ? line.outer.*axis : line.inner.*axis;
  SymbolPoint centre = line.outer;
  centre.*axis = end - inward * kBubbleRadius;
  end -= inward * 2 * kBubbleRadius;
  return centre;
}

void AddPinLine(SymbolImage& image, const TemplatePin& pin, Side side) {
  TemplateLine line = pin.line;
  std::optional<SymbolPoint> bubble;
  if (pin.inverted && (line.outer == pin.ends.outer || line.inner == pin.ends.outer)) {
    bubble = MakeRoomForBubble(line, side);
  }
  image.graphics.emplace_back(Polyline(IsBus(pin) ? Style::Bus : Style::Outline, {line.outer, line.inner}));
  if (bubble) image.graphics.emplace_back(Circle(*bubble, kBubbleRadius));
}

}  // namespace

SymbolImage BuildTemplateSymbolImage(const SymbolTemplate& drawing, std::string_view symbol_name) {
  SymbolImage image;
  image.name = symbol_name;
  image.reference_prefix = kReferencePrefix;
  image.width = kScale * std::abs(drawing.first_corner.x - drawing.second_corner.x);
  image.height = kScale * std::abs(drawing.first_corner.y - drawing.second_corner.y);
  for (const TemplateGraphic& item : drawing.graphics) image.graphics.push_back(Graphic(item));
  for (const TemplatePin& pin : drawing.pins) {
    image.pins.push_back(Pin(drawing, pin));
    AddPinLine(image, pin, image.pins.back().side);
  }
  return image;
}

}  // namespace pexin::symbols
