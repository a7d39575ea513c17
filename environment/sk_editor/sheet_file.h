// A saved schematic sheet (.sch) as plain structs. The JSON is described in docs/formats.md. Positions are in
// sheet units, y downward. Link with `sheet_file`.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pexin::sheet {

struct Point {
  int x = 0;
  int y = 0;

  bool operator==(const Point&) const = default;
};

// A pin, at the point where a wire meets it, or a label on a wire.
struct NamedPoint {
  std::string name;
  Point at;
};

struct Instance {
  std::string name;
  std::string type;
  Point at;  // The top left corner.
  int width = 0;
  int height = 0;
  std::vector<std::string> attributes;
  std::vector<NamedPoint> pins;
};

struct Connection {
  enum class Kind { Pin, Junction, Label, Port };

  Kind kind = Kind::Junction;
  std::size_t instance = 0;  // Of a pin.
  std::size_t pin = 0;
  Point at;             // Of all other kinds.
  std::string name;     // Of a label or port.
  int orientation = 0;  // Of a label or port.
  int direction = 0;    // Of a port: 1 in, 2 out, 3 both.

  bool is_named() const { return kind == Kind::Label || kind == Kind::Port; }
};

struct Wire {
  std::size_t from = 0;  // The connections at the first and the last point.
  std::size_t to = 0;
  std::vector<Point> points;
};

struct Net {
  std::vector<Wire> wires;
  std::vector<NamedPoint> labels;
};

struct Sheet {
  int width = 0;
  int height = 0;
  std::vector<Instance> instances;
  std::vector<Connection> connections;
  std::vector<Net> nets;
};

// Whether every index names an existing record and every wire has two points or more.
bool IsConsistent(const Sheet& sheet);

// Whether the point is on one of the wire's horizontal or vertical pieces.
bool LiesOn(Point point, const Wire& wire);

std::string Encode(const Sheet& sheet);

// Empty unless the text is a whole and consistent sheet.
std::optional<Sheet> Decode(std::string_view text);

}  // namespace pexin::sheet
