// A symbol template: the drawing of one kind of module, with every pin that the kind can have. Coordinates
// are template units, half the size of an image's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/symbol_image.h"

namespace pexin::symbols {

// Which point of a text lies at its position: three columns from the left, each from the top.
namespace origin {
inline constexpr int kUpperLeft = 1;
inline constexpr int kMiddleLeft = 2;
inline constexpr int kLowerLeft = 3;
inline constexpr int kCentre = 5;
inline constexpr int kMiddleRight = 8;
inline constexpr int kLowerRight = 9;
}  // namespace origin

struct TemplateText {
  SymbolPoint at = {};
  int size = 0;
  int origin = 0;
  int rotation = 0;  // 0 to 3 quarter turns; mirrored from 4 on.
  bool visible = true;
  std::string text = {};
};

// Where a template places an attribute is not carried into the symbol.
struct TemplateAttribute {
  std::string name;
  std::string value;
};

struct TemplateLine {
  SymbolPoint outer;
  SymbolPoint inner;
};

struct TemplatePin {
  static constexpr int16_t kNoId = -1;

  int16_t id = 0;
  bool inverted = false;
  SymbolImagePin::Direction direction = SymbolImagePin::Direction::Bidirectional;
  TemplateLine ends = {};  // A wire meets the outer one.
  TemplateLine line = {};  // What is drawn; apart from `ends` only after an upright pin was moved alone.
  std::optional<TemplateText> label = {};
  std::string number = {};
  std::vector<TemplateAttribute> attributes = {};
};

struct TemplateGraphic {
  enum class Kind { Polyline, Box, FilledBox, Arc, Circle, Text };

  Kind kind = Kind::Polyline;
  // A polyline's points (at least one), a box's two corners, an arc's three points, a circle's centre.
  std::vector<SymbolPoint> points = {};
  int radius = 0;
  TemplateText text = {};
};

struct SymbolTemplate {
  std::string name;
  SymbolPoint first_corner;  // The extents.
  SymbolPoint second_corner;
  std::vector<TemplatePin> pins;
  std::vector<TemplateAttribute> attributes;
  std::vector<TemplateGraphic> graphics;
};

inline void Move(SymbolPoint& point, SymbolPoint by) { point = {point.x + by.x, point.y + by.y}; }

// Moves the pins and the graphics, but not the extents.
void MoveDrawing(SymbolTemplate& drawing, SymbolPoint by);

// Whether the attribute tells which of a module's pins its template pin stands for.
bool NamesPin(const TemplateAttribute& attribute);

// Labels the pins that are named only by an attribute, and puts every label beside its pin.
void LabelPins(SymbolTemplate& drawing);

}  // namespace pexin::symbols
