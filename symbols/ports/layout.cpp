// A symbol without kept pins is laid out afresh, as wide as its names need. Otherwise the kept pins and the
// width stay, so that sheets already wired to the symbol remain right: new pins take the free rows of their
// edge, and the box grows upward when there are too few.
#include "symbols/ports/layout.h"

#include <algorithm>
#include <array>
#include <set>

namespace pexin::symbols {
namespace {

constexpr int kPinLength = 40;
constexpr int kMaxPitch = 40;
constexpr int kCharacterWidth = 12;
constexpr int kLabelPadding = 2;  // In characters.
constexpr int kMinWidth = 160;

// The left or the right edge.
struct Edge {
  int x = 0;
  std::vector<ModelPin*> new_pins;
  std::set<int> taken;  // The y of every kept pin.

  int new_count() const { return static_cast<int>(new_pins.size()); }
};
using Edges = std::array<Edge, 2>;

Edges SplitByEdge(SymbolModel& model) {
  Edges edges;
  edges[1].x = model.width;
  for (ModelPin& pin : model.pins) {
    if (pin.is_new) {
      edges[pin.direction == Direction::Input ? 0 : 1].new_pins.push_back(&pin);
      continue;
    }
    for (Edge& edge : edges) {
      if (pin.at.x == edge.x) edge.taken.insert(pin.at.y);
    }
  }
  return edges;
}

// Gives each new pin the next free row, from `y` on in steps of `step`.
void FillRows(const Edge& edge, int y, int step) {
  for (ModelPin* pin : edge.new_pins) {
    while (edge.taken.contains(y)) y += step;
    pin->at = {edge.x, y};
    y += step;
  }
}

// Only the text is cut; the width comes from the whole label.
void AddTextItem(SymbolModel& model, std::string_view label, int y) {
  if (!label.empty()) model.label = ModelItem{{model.width / 2, y}, std::string(BoundedLabel(label))};
}

int LongestName(const Edge& edge) {
  size_t longest = 0;
  for (const ModelPin* pin : edge.new_pins) longest = std::max(longest, pin->name.size());
  return static_cast<int>(longest);
}

int BoxWidth(int names_length, int label_length) {
  const int characters = std::max(names_length, label_length + kLabelPadding);
  return std::max(kMinWidth, kCharacterWidth * characters + 2 * kPinLength);
}

void LayoutFresh(SymbolModel& model, int pitch, RowOrder order, std::string_view label) {
  auto [left, right] = SplitByEdge(model);
  const int rows = std::max(left.new_count(), right.new_count());
  model.width = BoxWidth(LongestName(left) + LongestName(right), static_cast<int>(label.size()));
  model.height = (rows + 1) * pitch;
  right.x = model.width;
  const bool top_down = order == RowOrder::TopDown;
  for (const Edge* edge : {&left, &right})
    FillRows(*edge, top_down ? rows * pitch : pitch, top_down ? -pitch : pitch);
  AddTextItem(model, label, model.height);
}

// The row from which the edge's new pins just fit into the free rows below it.
int NextTop(const Edge& edge, int pitch) {
  int highest = edge.taken.empty() ? 0 : *edge.taken.rbegin();
  if (highest == 0) highest = kPinLength;
  int free_rows = 0;
  for (int y = highest - pitch; y >= pitch + kPinLength; y -= pitch) {
    if (!edge.taken.contains(y)) ++free_rows;
  }
  return highest + (edge.new_count() - free_rows) * pitch;
}

// The lowest row that is in step with the kept pins.
int LowestStart(const SymbolModel& model, int pitch) {
  int y = UINT16_MAX;
  for (const ModelPin& pin : model.pins) {
    if (!pin.is_new) y = std::min(y, pin.at.y);
  }
  while (y >= kPinLength) y -= pitch;
  return y + kPinLength;
}

// Raises the box over the highest side pin and takes the pins of the top edge along.
void FinishKeptLayout(SymbolModel& model, int pitch, std::string_view label) {
  const auto between_edges = [&](const ModelPin& pin) { return pin.at.x > 0 && pin.at.x < model.width; };
  int highest = 0;
  bool has_bottom_pin = false;
  bool has_top_pin = false;
  for (const ModelPin& pin : model.pins) {
    if (pin.at.x == 0 || pin.at.x == model.width) highest = std::max(highest, pin.at.y);
    if (between_edges(pin)) (pin.at.y == 0 ? has_bottom_pin : has_top_pin) = true;
  }
  const int body_top = (highest == 0 ? kPinLength : highest) + pitch;
  const int body_bottom = has_bottom_pin ? kPinLength : 0;
  model.height = std::max(model.height, has_top_pin ? body_top + kPinLength : body_top);
  for (ModelPin& pin : model.pins) {
    if (between_edges(pin) && pin.at.y > body_bottom) pin.at.y = model.height;
  }
  AddTextItem(model, label, body_top);
}

void LayoutAroundKeptPins(SymbolModel& model, int pitch, RowOrder order, std::string_view label) {
  const Edges edges = SplitByEdge(model);
  const bool top_down = order == RowOrder::TopDown;
  const int start =
      top_down ? std::max(NextTop(edges[0], pitch), NextTop(edges[1], pitch)) : LowestStart(model, pitch);
  for (const Edge& edge : edges) FillRows(edge, start, top_down ? -pitch : pitch);
  FinishKeptLayout(model, pitch, label);
}

int SmallestGap(const std::set<int>& places) {
  int gap = kMaxPitch;
  std::optional<int> previous;
  for (const int place : places) {
    if (previous) gap = std::min(gap, place - *previous);
    previous = place;
  }
  return gap;
}

}  // namespace

int ComputePinPitch(const SymbolModel& model) {
  std::set<int> left;
  std::set<int> right;
  std::set<int> bottom;
  std::set<int> top;
  for (const ModelPin& pin : model.pins) {
    if (pin.is_new) continue;
    if (pin.at.x == 0) left.insert(pin.at.y);
    if (pin.at.x == model.width) right.insert(pin.at.y);
    if (pin.at.y == 0) bottom.insert(pin.at.x);
    if (pin.at.y == model.height) top.insert(pin.at.x);
  }
  return std::min({SmallestGap(left), SmallestGap(right), SmallestGap(bottom), SmallestGap(top)});
}

void LayoutPins(SymbolModel& model, int pitch, RowOrder order, std::string_view label) {
  if (std::ranges::all_of(model.pins, &ModelPin::is_new)) {
    LayoutFresh(model, pitch, order, label);
  } else {
    LayoutAroundKeptPins(model, pitch, order, label);
  }
}

}  // namespace pexin::symbols
