/*
 * Converts between the working model of a symbol and its image. ModelOfStoredImage takes the box,
 * the further name and the pins from a stored image, and BuildSymbolImage makes a new image from a
 * model, working out each pin's side and offset from its point on the box. The model has no place
 * for a stored image's graphics, so a rebuilt image has the label at most.
 */
#include "symbols/ports/symbol_model.h"

#include "platform/text.h"

namespace pexin::symbols {
namespace {

using Side = SymbolImagePin::Side;

constexpr size_t kMaxLabel = 127;
constexpr int kLabelPoints = 10;
constexpr int kLabelDrop = 7;
// A label that would stand just where the left pin lines end is moved clear of them.
constexpr int kPinLineEnd = 40;
constexpr int kClearOfPinLines = 45;

// X is tested first, so a corner counts as Left or Right: (0, 0) is Left. A point on none of the
// edges comes out as Top.
Side SideOf(const SymbolModel& model, SymbolPoint at) {
  if (at.x == 0) return Side::Left;
  if (at.x == model.width) return Side::Right;
  return at.y == 0 ? Side::Bottom : Side::Top;
}

SymbolImagePin ImagePin(const SymbolModel& model, const ModelPin& pin) {
  SymbolImagePin record;
  record.name = pin.name;
  record.direction = pin.direction;
  record.kind = IsBusPinName(pin.name) ? BusPinKind(pin.direction) : SymbolImagePin::Kind::Single;
  record.side = SideOf(model, pin.at);
  // In a box 60 wide, a pin at (60, 20) is on the right at 20.
  record.position = record.side == Side::Left || record.side == Side::Right ? pin.at.y : pin.at.x;
  return record;
}

SymbolText ImageText(const ModelItem& label) {
  // A label at (40, 100) goes to (45, 93); at another x only its height changes.
  return {.at = {label.at.x == kPinLineEnd ? kClearOfPinLines : label.at.x, label.at.y - kLabelDrop},
          .size = TextSizeCode(kLabelPoints),
          .anchor = TextAnchor::HighCentre,
          .text = label.text};
}

}  // namespace

std::string_view BoundedLabel(std::string_view label) { return label.substr(0, kMaxLabel); }

SymbolModel ModelOfStoredImage(const SymbolImage& image) {
  SymbolModel model;
  if (image.pins.empty()) return model;
  model.further_name = image.further_name;
  model.width = static_cast<uint16_t>(image.width);
  model.height = static_cast<uint16_t>(image.height);
  for (const SymbolImagePin& pin : image.pins) {
    const SymbolPoint at = image.PlaceOf(pin);
    // The upper-case form goes into stored_name too, so the image's own spelling is not kept.
    const std::string name = platform::ToUpper(pin.name);
    model.pins.push_back({.name = name,
                          .direction = pin.direction,
                          .at = {static_cast<uint16_t>(at.x), static_cast<uint16_t>(at.y)},
                          .is_new = false,
                          .unmatched = true,
                          .stored_name = name});
  }
  return model;
}

SymbolImage BuildSymbolImage(const SymbolModel& model) {
  SymbolImage image;
  image.name = model.name;
  image.further_name = model.further_name;
  image.plain_body = true;
  image.width = model.width;
  image.height = model.height;
  for (const ModelPin& pin : model.pins) image.pins.push_back(ImagePin(model, pin));
  if (model.label) image.graphics.emplace_back(ImageText(*model.label));
  return image;
}

}  // namespace pexin::symbols
