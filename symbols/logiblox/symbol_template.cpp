/*
 * Moves a template drawing and labels its pins. LabelPins first makes a label for a pin that has
 * only a naming attribute, then places that label or the one already there by the same rules.
 * Placing depends on the template's name: gate shapes get their labels above the pin's outer end,
 * the others inside the body next to the inner end. Larger y is higher up.
 */
#include "symbols/logiblox/symbol_template.h"

#include <algorithm>
#include <array>

#include "platform/text.h"

namespace pexin::symbols {
namespace {

constexpr int kLabelSize = 10;
constexpr size_t kMaxPinNameValue = 255;
constexpr int kAboveLine = 4;
constexpr int kAboveBusLine = 7;
constexpr int kInsideBody = 3;

// These shapes have no room for names inside.
bool IsGateTemplate(std::string_view name) {
  constexpr std::array kPrefixes = {"addsub", "accum", "nandb", "xnorb", "norb", "tbuf", "andb", "invb",
                                    "orb",    "out",   "mux",   "pad",   "xor",  "in",   "io"};
  return std::ranges::any_of(kPrefixes,
                             [&](const char* prefix) { return platform::StartsWithNoCase(name, prefix); });
}

// D[%BUS_WIDTH-1:0] becomes D[0:0].
std::string WithoutPlaceholders(std::string_view value) {
  const auto holds = [](std::string_view text, char c) { return text.find(c) != std::string_view::npos; };
  if (!holds(value, '[') || !holds(value, '%')) return std::string(value);
  // Three parts are needed because the loop puts one of the marks "[", ":" and "]" after each.
  // "D[%BUS_WIDTH-1:0]" splits into "D", "%BUS_WIDTH-1" and "0", of which the second turns into
  // "0".
  auto parts = platform::Tokens(value, "[:]");
  parts.resize(3);
  std::string label;
  for (size_t i = 0; i < parts.size(); ++i) {
    label += holds(parts[i], '%') ? "0" : parts[i];
    label += "[:]"[i];
  }
  return label;
}

void MakePinLabel(const SymbolTemplate& drawing, TemplatePin& pin) {
  const auto attribute = std::ranges::find_if(pin.attributes, NamesPin);
  // Without a naming attribute the pin stays unlabelled, and LabelPins then skips the placing.
  if (attribute == pin.attributes.end()) return;
  const int x = pin.ends.outer.x;
  int label_origin = origin::kCentre;
  if (x == drawing.second_corner.x) label_origin = origin::kLowerRight;
  // Comes last, so the left side wins when both corners have the same x.
  if (x == drawing.first_corner.x) label_origin = origin::kLowerLeft;
  pin.label = TemplateText{.at = pin.ends.outer,
                           .size = kLabelSize,
                           .origin = label_origin,
                           .text = WithoutPlaceholders(attribute->value.substr(0, kMaxPinNameValue))};
}

void PlacePinLabel(const SymbolTemplate& drawing, const TemplateLine& ends, TemplateText& label) {
  // Left means x 0 here, not the first corner's x as in MakePinLabel, so the two agree only for a
  // drawing whose first corner lies at x 0.
  const bool on_left = ends.outer.x == 0;
  const bool on_right = !on_left && ends.outer.x == drawing.second_corner.x;
  label.visible = true;
  if (IsGateTemplate(drawing.name)) {
    const bool is_bus = label.text.find('[') != std::string::npos;
    // For a pin at y 20, "A" goes to y 24 and the bus "A[3:0]" to y 27.
    label.at = {ends.outer.x, ends.outer.y + (is_bus ? kAboveBusLine : kAboveLine)};
    if (on_left || on_right) label.origin = on_left ? origin::kLowerLeft : origin::kLowerRight;
    return;
  }
  // A pin on neither side only gets its y changed and keeps its x and origin. On the left, an
  // inner end at x 10 puts the label at x 13.
  label.at.y = ends.inner.y;
  if (on_left || on_right) {
    label.at.x = ends.inner.x + (on_left ? kInsideBody : -kInsideBody);
    label.origin = on_left ? origin::kMiddleLeft : origin::kMiddleRight;
  }
}

}  // namespace

void MoveDrawing(SymbolTemplate& drawing, SymbolPoint by) {
  for (TemplatePin& pin : drawing.pins) {
    // `line` has to move along with `ends`, or the pin would be drawn away from where its wire
    // meets it.
    for (SymbolPoint* point : {&pin.ends.outer, &pin.ends.inner, &pin.line.outer, &pin.line.inner})
      Move(*point, by);
    if (pin.label) Move(pin.label->at, by);
  }
  for (TemplateGraphic& graphic : drawing.graphics) {
    for (SymbolPoint& point : graphic.points) Move(point, by);
    Move(graphic.text.at, by);
  }
}

bool NamesPin(const TemplateAttribute& attribute) {
  return !attribute.value.empty() && (platform::EqualsNoCase(attribute.name, "VCPINNAME") ||
                                      platform::EqualsNoCase(attribute.name, "PINNAME"));
}

void LabelPins(SymbolTemplate& drawing) {
  for (TemplatePin& pin : drawing.pins) {
    if (!pin.label) MakePinLabel(drawing, pin);
    if (pin.label) PlacePinLabel(drawing, pin.ends, *pin.label);
  }
}

}  // namespace pexin::symbols
