#pragma once

#include <string_view>

#include "symbols/ports/symbol_model.h"

namespace pexin::symbols {

enum class RowOrder { TopDown, BottomUp };

// The distance between pin rows: 40, or the smallest gap between two kept pins of one edge. Never 0.
int ComputePinPitch(const SymbolModel& model);

// Places the new pins, inputs on the left edge and all others on the right, sizes the box and sets the label.
void LayoutPins(SymbolModel& model, int pitch, RowOrder order, std::string_view label);

}  // namespace pexin::symbols
