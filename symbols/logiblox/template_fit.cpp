/*
 * Adapts a template drawing to the pins and attributes of one module. Labels are the key to the
 * pins: renaming sets them to module pin names, removal compares them without regard to case, and
 * attributes are filed under them, so CheckModulePins has to run before GatherAttributes. Graphics
 * hold no link to their pins and are matched by coordinates alone. For that reason a pin's ends
 * and the points drawn on them must move together.
 */
#include "symbols/logiblox/template_fit.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/text.h"

namespace pexin::symbols {
namespace {

using Kind = TemplateGraphic::Kind;
using Names = std::vector<std::string>;

constexpr int kGrid = 10;

bool Holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool HasLabel(const TemplatePin& pin, std::string_view name) {
  return pin.label && platform::EqualsNoCase(pin.label->text, name);
}

// "D[7:0]", "D<7:0>" and "D(7:0)" all give "D", so buses match whatever their brackets and widths.
// The result is a view into `name` and lasts no longer than that text.
std::string_view BaseOf(std::string_view name) {
  const auto tokens = platform::Tokens(name, "[<(");
  return tokens.empty() ? std::string_view() : tokens[0];
}

// The module pin that the naming attribute of `pin` stands for. The attribute has then done its job and goes.
std::optional<std::string> MapTemplatePin(TemplatePin& pin, const Names& module_pins) {
  const auto attribute = std::ranges::find_if(pin.attributes, [](const TemplateAttribute& each) {
    return NamesPin(each) && !BaseOf(each.value).empty();
  });
  if (attribute == pin.attributes.end()) return std::nullopt;
  const std::string_view base = BaseOf(attribute->value);
  const auto match = std::ranges::find_if(
      module_pins, [base](const std::string& name) { return platform::EqualsNoCase(BaseOf(name), base); });
  if (match == module_pins.end()) return std::nullopt;
  // `base` is a view into this attribute's value, so the erase has to wait until the search is
  // over. The match itself belongs to the module's list and stays valid.
  pin.attributes.erase(attribute);
  return *match;
}

void RenamePins(SymbolTemplate& drawing, const Names& module_pins, bool show_bus_names) {
  for (TemplatePin& pin : drawing.pins) {
    if (!pin.label) continue;
    TemplateText& label = *pin.label;
    // The attribute comes from the first pin with this label, which can be an earlier one than
    // `pin`. The search always finds something, as `pin` itself matches.
    TemplatePin& first_so_labelled = *std::ranges::find_if(
        drawing.pins, [&](const TemplatePin& each) { return HasLabel(each, label.text); });
    if (auto name = MapTemplatePin(first_so_labelled, module_pins)) label.text = std::move(*name);
    // Only bus labels follow the switch; the others keep the visibility they had.
    if (Holds(label.text, "[")) label.visible = show_bus_names;
  }
}

// A polyline with a single point, or one already shrunk to a point, has equal ends and does not
// count as open, so it is not handled again.
bool IsOpenPolyline(const TemplateGraphic& item) {
  return item.kind == Kind::Polyline && item.points.front() != item.points.back();
}

// Allows one unit of difference each way: (10,20) meets (11,19) but not (12,20).
bool IsNear(SymbolPoint a, SymbolPoint b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }

// Shrinks a line to a point, and with it the open lines that meet its ends.
void ShrinkLines(SymbolTemplate& drawing, TemplateGraphic& line, SymbolPoint to) {
  // The ends are copied because `line` is itself among the graphics below. Once its own points are
  // overwritten, references would compare the later lines with `to` instead of the old ends.
  const auto meets_an_end = [first = line.points.front(), last = line.points.back()](SymbolPoint point) {
    return IsNear(point, first) || IsNear(point, last);
  };
  for (TemplateGraphic& item : drawing.graphics) {
    // Shrunk lines stay in the list as points. Nothing is erased, so the caller's loop over the
    // same graphics goes on undisturbed.
    if (IsOpenPolyline(item) && std::ranges::any_of(item.points, meets_an_end))
      std::ranges::fill(item.points, to);
  }
}

void RemovePinGraphics(SymbolTemplate& drawing, const TemplatePin& pin) {
  // The adder shapes write the name of their clock enable as a text of the drawing.
  const bool has_caption =
      (Holds(drawing.name, "accum") || Holds(drawing.name, "addsub")) && HasLabel(pin, "clk_en");
  for (TemplateGraphic& item : drawing.graphics) {
    if (has_caption && platform::EqualsNoCase(item.text.text, "ce")) item.text.text.clear();
    if (!IsOpenPolyline(item)) continue;
    // The pin's ends must be hit exactly here; the one unit of tolerance holds only between lines.
    const auto touching = std::ranges::find_if(
        item.points, [&](SymbolPoint point) { return point == pin.ends.outer || point == pin.ends.inner; });
    if (touching != item.points.end()) ShrinkLines(drawing, item, *touching);
  }
}

void RemoveUnmatchedPins(SymbolTemplate& drawing, const Names& module_pins) {
  const auto unmatched = [&](const TemplatePin& pin) {
    // A pin without a label never counts as unmatched and stays in the drawing.
    return pin.label &&
           std::ranges::none_of(module_pins, [&](const std::string& name) { return HasLabel(pin, name); });
  };
  // The graphics go first, since they are found through the ends of pins that the erase below
  // removes. This loop changes neither pins nor labels, so both passes pick the same ones.
  for (const TemplatePin& pin : drawing.pins) {
    if (unmatched(pin)) RemovePinGraphics(drawing, pin);
  }
  std::erase_if(drawing.pins, unmatched);
}

int DistanceToGrid(const TemplatePin& pin) {
  const int remainder = pin.ends.outer.y % kGrid;
  // Remainders below 5 go down and the others up: y 23 gives -3, y 25 gives 5 and y 27 gives 3. A
  // negative y has a negative remainder and goes up, so -12 gives 2.
  return remainder < kGrid / 2 ? -remainder : kGrid - remainder;
}

bool BoxContains(const TemplateGraphic& box, SymbolPoint point) {
  SymbolPoint low = box.points[0];
  SymbolPoint high = box.points[1];
  if (high.x < low.x || high.y < low.y) std::swap(low, high);
  return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
}

// Takes along the boxes that the pin stands in and the lines that end on it.
void MovePinAlone(SymbolTemplate& drawing, TemplatePin& pin, int dy) {
  // These are copies of the old ends, which the comparisons below and the last line still need
  // after the pin has moved.
  const auto [outer, inner] = pin.ends;
  const SymbolPoint middle = {(outer.x + inner.x) / 2, (outer.y + inner.y) / 2};
  for (TemplateGraphic& item : drawing.graphics) {
    const bool is_box = item.kind == Kind::Box || item.kind == Kind::FilledBox;
    const bool whole =
        is_box && (BoxContains(item, outer) || BoxContains(item, inner) || BoxContains(item, middle));
    for (SymbolPoint& point : item.points) {
      // A box moves as a whole, but a polyline only with the points that lie on the pin's ends, so
      // its far end stays attached to the rest of the drawing.
      if (whole || (item.kind == Kind::Polyline && (point == outer || point == inner))) point.y += dy;
    }
  }
  pin.ends.outer.y += dy;
  pin.ends.inner.y += dy;
  if (pin.label) pin.label->at.y += dy;
  // The drawn line of a level pin follows its ends. If the ends differ in height, the line stays
  // where it was drawn and only the connection points move.
  if (outer.y == inner.y) pin.line = pin.ends;
}

// Where the module sets an attribute of the template, its value takes the place of the template's
// placeholder.
void CopyTemplateAttributes(const SymbolTemplate& drawing, PropertyList& list) {
  std::set<std::pair<std::string, std::string>> known;
  for (const ModelProperty& property : list)
    known.emplace(platform::ToUpper(property.pin), platform::ToUpper(property.name));
  const auto copy = [&](std::string_view owner, const std::vector<TemplateAttribute>& attributes) {
    for (const auto& [name, value] : attributes) {
      // The insertion succeeds only for a pair of pin and name not seen before, so the module's
      // value wins over the template's, and the first of several in the template over the rest.
      // Upper case makes "Bus_Width" and "BUS_WIDTH" the same name.
      if (!name.empty() && known.emplace(platform::ToUpper(owner), platform::ToUpper(name)).second) {
        list.push_back(MakeProperty(owner, name, value));
      }
    }
  };
  copy("", drawing.attributes);
  for (const TemplatePin& pin : drawing.pins) {
    // The label is the owner's name in the list, so attributes of an unlabelled pin are left out.
    if (pin.label) copy(pin.label->text, pin.attributes);
  }
}

void AdjustModuleAttributes(PropertyList& list, bool show_bus_names) {
  std::erase_if(list, [](const ModelProperty& property) {
    return platform::EqualsNoCase(property.name, "VCATTRIBFILE");
  });
  for (ModelProperty& property : list) {
    if (platform::EqualsNoCase(property.name, "MODTYPE")) property.value_display.visible = true;
    // Without the bus names, this is all that tells how wide the module is.
    if (platform::EqualsNoCase(property.name, "BUS_WIDTH") && !show_bus_names) {
      property.name_display.visible = true;
      property.value_display.visible = true;
    }
  }
}

}  // namespace

Names CheckModulePins(SymbolTemplate& drawing, const Names& module_pins, bool show_bus_names) {
  // Without this, a module that lists no pins would lose every labelled pin of the template.
  if (module_pins.empty()) return {};
  RenamePins(drawing, module_pins, show_bus_names);
  RemoveUnmatchedPins(drawing, module_pins);
  // Counted after the renaming, so a module pin is missing only if no remaining pin has its full
  // name, brackets included.
  Names missing = module_pins;
  std::erase_if(missing, [&](const std::string& name) {
    return std::ranges::any_of(drawing.pins, [&](const TemplatePin& pin) { return HasLabel(pin, name); });
  });
  return missing;
}

void SnapPinsToGrid(SymbolTemplate& drawing) {
  if (drawing.pins.empty()) return;
  if (std::ranges::all_of(drawing.pins, [](const TemplatePin& pin) { return DistanceToGrid(pin) != 0; })) {
    // When no pin is on the grid, the drawing moves as a whole by the first pin's distance and
    // keeps its proportions: pins at 13, 23 and 33 go to 10, 20 and 30.
    MoveDrawing(drawing, {0, DistanceToGrid(drawing.pins.front())});
    return;
  }
  // At least one pin is on the grid already, so the drawing stays and only the strays move. With
  // pins at 20 and 34, the second goes down by 4 to 30.
  for (TemplatePin& pin : drawing.pins) {
    if (const int dy = DistanceToGrid(pin); dy != 0) MovePinAlone(drawing, pin, dy);
  }
}

PropertyList GatherAttributes(const SymbolTemplate& drawing, const ModuleFile& module, bool show_bus_names) {
  PropertyList list = module.attributes;
  CopyTemplateAttributes(drawing, list);
  // Runs on the merged list, so its removals and display settings reach the template's attributes
  // as well as the module's.
  AdjustModuleAttributes(list, show_bus_names);
  return list;
}

}  // namespace pexin::symbols
