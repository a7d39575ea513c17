// A symbol made from a list of ports, while it is being worked on. Its box runs from (0, 0) to
// (width, height), and rows are counted upward.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/symbol_image.h"

namespace pexin::symbols {

using Direction = SymbolImagePin::Direction;

struct ModelPin {
  std::string name;
  Direction direction = Direction::Input;
  SymbolPoint at = {};
  bool is_new = true;            // False for a pin kept from the stored symbol.
  bool unmatched = false;        // A kept pin that no port stands for.
  std::string stored_name = {};  // What a kept pin was called in the stored symbol.
};

struct ModelItem {
  SymbolPoint at;
  std::string text;
};

struct SymbolModel {
  std::string name;
  std::string further_name;
  int width = 0;
  int height = 0;
  std::vector<ModelPin> pins;  // Kept pins come first.
  std::optional<ModelItem> label;
};

// The part of a caller's label that a symbol shows.
std::string_view BoundedLabel(std::string_view label);

// The box and the pins of a stored symbol, all of them kept and unmatched. Nothing is kept of a symbol
// without pins.
SymbolModel ModelOfStoredImage(const SymbolImage& image);

SymbolImage BuildSymbolImage(const SymbolModel& model);

}  // namespace pexin::symbols
