// Draws a sheet as SVG.
//
// A symbol's body is drawn smaller than the rectangle that it holds on the sheet, with a lead to each pin, so
// that its instance and type names lie inside that rectangle, where no wire runs. Net names come last: each
// has a few places near its wire, in order of preference, and takes the first that is free. Texts are set in
// a fixed-pitch font, whose widths are known without measuring.
#include "host/picture/sheet_picture.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "host/picture/free_space.h"
#include "host/picture/geometry.h"
#include "platform/text.h"

namespace pexin::host::picture {
namespace {

using sheet::Connection;

constexpr std::string_view kStyle = R"(<style>
text{font-family:"DejaVu Sans Mono",Menlo,Consolas,monospace;stroke:none}
.frame{fill:none;stroke:#8a94a0;stroke-width:2}
.caption{fill:#5b6570}
.wire{fill:none;stroke:#14703c;stroke-width:2.5;stroke-linejoin:round;stroke-linecap:round}
.dot{fill:#14703c}
.end{fill:#fff;stroke:#14703c;stroke-width:2}
.lead{fill:none;stroke:#7a2420;stroke-width:2.5}
.body{fill:#fff8dc;stroke:#7a2420;stroke-width:3}
.port{fill:#dbe9fb;stroke:#1c4f9c;stroke-width:2.5;stroke-linejoin:round}
.instance{fill:#1d2329;font-weight:bold}
.type{fill:#7a2420}
.pin{fill:#1d2329}
.net{fill:#0f5a30}
.signal{fill:#1c4f9c;font-weight:bold}
</style>
)";

constexpr int kFrameMargin = 18;
constexpr int kZoneSize = 425;  // Roughly; the frame is divided evenly.
constexpr int kTitleHeight = 26;
constexpr int kDotRadius = 6;

// For element content, not attributes, since quotes pass unchanged. A byte above '~' becomes a
// reference to the character of that number, so 0xE9 is written as &#233;. Each input byte thus
// shows as one character, which is what the width calculations assume.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < ' ') {
      escaped += '?';
    } else if (byte > '~' || c == '<' || c == '>' || c == '&') {
      fmt::format_to(std::back_inserter(escaped), FMT_COMPILE("&#{};"), byte);
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// Writes the SVG elements into one buffer while recording in `space_` what they cover, so that the
// names drawn later can avoid it. It keeps a reference to the sheet, which must outlive it, and
// paints once. SVG stacks elements in the order they are written, so the order of the drawing
// calls decides both what lies on top and what a name can keep clear of.
class Painter {
 public:
  explicit Painter(const sheet::Sheet& sheet)
      : sheet_(sheet), frame_(Box{0, 0, sheet.width, sheet.height}.Grown(-kFrameMargin)), space_(frame_) {}

  std::string Paint(std::string_view title) && {
    Put(FMT_COMPILE(
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)"
            "\n<title>{2}</title>\n{3}"
            R"(<rect width="{0}" height="{1}" fill="#fff"/>)"),
        sheet_.width, sheet_.height, Escaped(title), kStyle);
    DrawFrame(title);
    for (const sheet::Instance& instance : sheet_.instances) DrawInstance(instance);
    for (const sheet::Net& net : sheet_.nets) {
      for (const sheet::Wire& wire : net.wires) DrawWire(wire);
    }
    // After the wires, so that the dots lie on top of them, and before the names, so that these
    // avoid the dots.
    for (const Connection& connection : sheet_.connections) {
      if (connection.kind == Connection::Kind::Junction) DrawCircle("dot", connection.at, kDotRadius);
    }
    DrawNamedEnds();
    // Labels on wires choose last and get what the names of the ends have left free.
    for (const sheet::Net& net : sheet_.nets) DrawWireLabels(net);
    Put(FMT_COMPILE("</svg>"));
    return fmt::to_string(svg_);
  }

 private:
  // One element to a line. The formats are compiled: a sheet has thousands of elements.
  template <typename... Args>
  void Put(const auto& element, const Args&... args) {
    fmt::format_to(fmt::appender(svg_), element, args...);
    svg_.push_back('\n');
  }

  void DrawBox(std::string_view style, const Box& box) {
    Put(FMT_COMPILE(R"(<rect class="{}" x="{}" y="{}" width="{}" height="{}"/>)"), style, box.left, box.top,
        box.width(), box.height());
  }

  void DrawLine(std::string_view style, Point a, Point b) {
    Put(FMT_COMPILE(R"(<path class="{}" d="M{} {} {} {}"/>)"), style, a.x, a.y, b.x, b.y);
    // A straight line's box has no width or no height, hence no area, and would not count as
    // covering anything without the margin.
    space_.Take(Between(a, b).Grown(2));
  }

  void DrawCircle(std::string_view style, Point at, int radius) {
    Put(FMT_COMPILE(R"(<circle class="{}" cx="{}" cy="{}" r="{}"/>)"), style, at.x, at.y, radius);
    space_.Take(Between(at, at).Grown(radius));
  }

  // Leaves the space untaken and returns the box, so that the caller decides. The position is that
  // of the box's lower left corner whatever the alignment, because SVG starts a text at its x and
  // puts the baseline at its y.
  Box DrawText(std::string_view style, std::string_view text, const Spot& spot, int font) {
    const Box box = TextBox(spot, text.size(), font);
    Put(FMT_COMPILE(R"(<text class="{}" x="{}" y="{}" font-size="{}">{}</text>)"), style, box.left,
        box.bottom - 1, font, Escaped(text));
    return box;
  }

  // A name is read as that of the wire under it, so the small font is tried before any spot below the wire.
  void DrawName(std::string_view style, std::string_view name, const std::vector<Spot>& spots,
                int font = kNetFont) {
    std::vector<std::pair<Spot, int>> choices;
    choices.reserve(2 * spots.size());
    // Orders the choices as above or beside in the normal font, the same in the small font, then
    // below in both. A spot is below when the text begins at its anchor and runs down.
    for (const bool below : {false, true}) {
      for (const int size : {font, kSmallFont}) {
        for (const Spot& spot : spots) {
          if ((spot.down == kBegin) == below) choices.emplace_back(spot, size);
        }
      }
    }
    std::vector<Box> boxes;
    boxes.reserve(choices.size());
    for (const auto& [spot, size] : choices) boxes.push_back(TextBox(spot, name.size(), size));
    // When no choice is free this is the least covered one, so the name is drawn in any case.
    const auto& [spot, size] = choices[space_.Best(boxes)];
    const Box box = DrawText(style, name, spot, size);
    // The margin at the sides keeps two names on the same line from reading as one.
    space_.Take({box.left - kGap, box.top, box.right + kGap, box.bottom});
  }

  // A name that is too wide even in the small font goes half above and half below its wire.
  void DrawEndLabel(const NamedEnd& end, int room) {
    const std::string_view name = end.connection->name;
    const std::vector<Spot> spots = SpotsFor(end);
    // With a room of 94, a name of 12 characters is 88 wide in the small font and stays whole; one
    // of 20 would be 147 wide and is split.
    if (TextWidth(name.size(), kSmallFont) <= room) {
      return DrawName("net", name, spots, std::min(kNetFont, FittingFont(name.size(), room)));
    }
    // Rounded up, so the upper half gets the odd character: 21 become 11 and 10. Both boxes are
    // then measured for the longer half.
    const std::size_t half = (name.size() + 1) / 2;
    const int font = std::min(kSmallFont, FittingFont(half, room));
    // The first two spots are the pair above and below the wire just because this end is
    // horizontal: a vertical end has unlimited room and has returned already.
    const Box upper = TextBox(spots[0], half, font);
    const Box lower = TextBox(spots[1], half, font);
    Put(FMT_COMPILE(
            R"(<text class="net" x="{0}" y="{1}" font-size="{2}">{3}<tspan x="{0}" y="{4}">{5}</tspan></text>)"),
        upper.left, upper.bottom, font, Escaped(name.substr(0, half)), lower.bottom - kGap,
        Escaped(name.substr(half)));
    // One box from the top of the upper half to the bottom of the lower, including the strip of
    // wire between them.
    space_.Take({upper.left, upper.top, lower.right, lower.bottom});
  }

  // Columns are numbered and rows lettered, to say where something is.
  void DrawFrame(std::string_view title) {
    constexpr int kCentre = kFrameMargin / 2;
    constexpr int kLetters = 26;
    DrawBox("frame", frame_);
    // Rounding down makes the zones at least kZoneSize wide, except on a smaller sheet, which gets
    // one: a width of 2000 gives four columns of 500.
    const int columns = std::max(1, sheet_.width / kZoneSize);
    for (int i = 0; i < columns; ++i) {
      const int x = sheet_.width * i / columns;
      // Once in the top margin and once in the bottom one. The captions need not be taken, as
      // everything outside the frame counts as covered.
      for (const int y : {0, frame_.bottom}) {
        if (i > 0) DrawLine("frame", {x, y}, {x, y + kFrameMargin});
        const Spot spot{{x + sheet_.width / columns / 2, y + kCentre}, kMiddle, kMiddle};
        DrawText("caption", std::to_string(i + 1), spot, kSmallFont);
      }
    }
    // Limited to the letters A to Z; a higher sheet gets taller rows instead.
    const int rows = std::clamp(sheet_.height / kZoneSize, 1, kLetters);
    for (int i = 0; i < rows; ++i) {
      const int y = sheet_.height * i / rows;
      for (const int x : {0, frame_.right}) {
        if (i > 0) DrawLine("frame", {x, y}, {x + kFrameMargin, y});
        const Spot spot{{x + kCentre, y + sheet_.height / rows / 2}, kMiddle, kMiddle};
        DrawText("caption", std::string(1, static_cast<char>('A' + i)), spot, kSmallFont);
      }
    }
    const int padding = 3 * kGap;
    const Box block{frame_.right - TextWidth(title.size(), kNetFont) - 2 * padding,
                    frame_.bottom - kTitleHeight, frame_.right, frame_.bottom};
    DrawBox("frame", block);
    DrawText("caption", title, {{block.left + padding, block.top + kTitleHeight / 2}, kBegin, kMiddle},
             kNetFont);
    // Drawing a box does not take its space, so the title block has to be reserved here, before
    // the net names are placed.
    space_.Take(block);
  }

  void DrawInstance(const sheet::Instance& instance) {
    const Box body = BodyOf(instance);
    DrawBox("body", body);
    space_.Take(body.Grown(2));

    const int middle = (body.left + body.right) / 2;
    // Slightly more than the symbol's width: a centred name may stick out by half a stub's length
    // on either side.
    const int room = instance.width + kStubLength;
    space_.Take(DrawText("instance", instance.name, {{middle, body.top - kGap}, kMiddle, kEnd},
                         FittingFont(instance.name.size(), room)));
    space_.Take(DrawText("type", instance.type, {{middle, body.bottom + kGap}, kMiddle, kBegin},
                         FittingFont(instance.type.size(), room)));

    const int font = PinFont(instance, body);
    for (const sheet::NamedPoint& pin : instance.pins) {
      const Point inward = Inward(instance, pin.at);
      // Clamping finds the lead's end on the body: for a pin on the left, x moves to the body's
      // left edge. The y stays, because BodyOf has stretched the body past such pins, so the lead
      // is straight.
      const Point edge{std::clamp(pin.at.x, body.left, body.right),
                       std::clamp(pin.at.y, body.top, body.bottom)};
      DrawLine("lead", pin.at, edge);
      // The pin's name starts inside the body, whose area is taken already.
      DrawText("pin", pin.name, {Moved(edge, inward, kGap + 2), Toward(inward.x), Toward(inward.y)}, font);
    }
  }

  void DrawWire(const sheet::Wire& wire) {
    fmt::memory_buffer points;
    Point previous = wire.points.front();
    for (const Point point : wire.points) {
      fmt::format_to(fmt::appender(points), FMT_COMPILE(" {} {}"), point.x, point.y);
      // Each segment is taken by itself; one box around a bent wire would also block the empty
      // area inside the bend. The first point equals `previous` and takes nothing.
      if (point != previous) space_.Take(Between(previous, point).Grown(2));
      previous = point;
    }
    Put(FMT_COMPILE(R"(<path class="wire" d="M{}"/>)"), std::string_view(points.data(), points.size()));
  }

  // An arrow that points the way the signal goes.
  void DrawPort(const NamedEnd& end) {
    constexpr int kIntoSheet = 1;
    constexpr int kOutOfSheet = 2;
    const Point at = end.connection->at;
    // Swapping the coordinates gives a direction across the port: {1, 0} becomes {0, 1}. Its sign
    // does not matter, since the shape is symmetrical.
    const Point side{end.outward.y, end.outward.x};
    // A set bit pulls the corners in by 8 at one end, which makes a tip there; otherwise that end
    // is flat. With just kOutOfSheet, `near` is 0 and `far` is 18, so the arrow is flat at the
    // wire and has its tip at 26. With both bits it is pointed at both ends.
    const int near = (end.connection->direction & kIntoSheet) != 0 ? kPortHalfWidth : 0;
    const int far = kPortLength - ((end.connection->direction & kOutOfSheet) != 0 ? kPortHalfWidth : 0);
    fmt::memory_buffer points;
    for (const Point corner : {Point{0, 0}, Point{near, 1}, Point{far, 1}, Point{kPortLength, 0},
                               Point{far, -1}, Point{near, -1}}) {
      const Point point = Moved(Moved(at, end.outward, corner.x), side, corner.y * kPortHalfWidth);
      fmt::format_to(fmt::appender(points), FMT_COMPILE(" {} {}"), point.x, point.y);
    }
    Put(FMT_COMPILE(R"(<path class="port" d="M{}Z"/>)"), std::string_view(points.data(), points.size()));
    space_.Take(Between(Moved(at, side, kPortHalfWidth),
                        Moved(Moved(at, end.outward, kPortLength), side, -kPortHalfWidth)));
  }

  std::vector<NamedEnd> NamedEnds() const {
    std::vector<NamedEnd> ends;
    const auto add = [&](std::size_t connection, Point inner, Point outer) {
      // The pointer kept in NamedEnd refers to the sheet's own vector, so it stays valid while the
      // sheet is unchanged.
      const Connection& end = sheet_.connections[connection];
      if (end.is_named()) ends.push_back({&end, DirectionOf(inner, outer)});
    };
    for (const sheet::Net& net : sheet_.nets) {
      for (const sheet::Wire& wire : net.wires) {
        // The neighbouring point tells which way the wire leaves, so a wire must have at least two
        // points.
        add(wire.from, wire.points[1], wire.points.front());
        add(wire.to, wire.points[wire.points.size() - 2], wire.points.back());
      }
    }
    return ends;
  }

  void DrawNamedEnds() {
    const std::vector<NamedEnd> ends = NamedEnds();
    // All the ends are drawn before any name is placed, so that a name also avoids the ends that
    // come after its own.
    for (const NamedEnd& end : ends) {
      if (end.is_port()) {
        DrawPort(end);
      } else {
        DrawCircle("end", end.connection->at, kEndRadius);
      }
    }
    // Labels choose first, since ports have more good places.
    std::vector<NamedEnd> by_height = ends;
    // RoomFor needs the sorted copy, ports included, since a port can also limit a label's room.
    // Names are still placed in the order of the nets.
    SortByHeight(by_height);
    for (const NamedEnd& end : ends) {
      if (!end.is_port()) DrawEndLabel(end, RoomFor(end, by_height));
    }
    for (const NamedEnd& end : ends) {
      if (end.is_port()) DrawName("signal", end.connection->name, SpotsFor(end));
    }
  }

  // A label is left out when an end of its own wire already shows the name.
  void DrawWireLabels(const sheet::Net& net) {
    for (const sheet::NamedPoint& label : net.labels) {
      const auto wire = std::find_if(net.wires.begin(), net.wires.end(),
                                     [&](const sheet::Wire& one) { return sheet::LiesOn(label.at, one); });
      // A label that lies on none of the net's wires is not drawn.
      if (wire == net.wires.end()) continue;
      if (platform::EqualsNoCase(sheet_.connections[wire->from].name, label.name) ||
          platform::EqualsNoCase(sheet_.connections[wire->to].name, label.name)) {
        continue;
      }
      DrawName("net", label.name, SpotsFor(label.at, *wire));
    }
  }

  const sheet::Sheet& sheet_;
  // Has to be declared before `space_`, which is initialized from it.
  Box frame_;
  FreeSpace space_;
  fmt::memory_buffer svg_;
};

}  // namespace

std::string SheetPicture(const sheet::Sheet& sheet, std::string_view title) {
  return Painter(sheet).Paint(title);
}

}  // namespace pexin::host::picture
