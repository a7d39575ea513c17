// Brings a stored symbol's pins into line with the ports of a port file. All names are in upper case.
#pragma once

#include <vector>

#include "symbols/ports/symbol_model.h"
#include "symbols/texts.h"

namespace pexin::symbols {

// `model` holds the kept pins, or none. Each that a port stands for takes its name and direction; the others
// stay unmatched under placeholder names (NC_0, ...). The remaining ports are appended as new pins.
//
// With `keep_placeholders` an unmatched pin that already bears a placeholder name stays as it is: it is the
// pin that an earlier merge kept for a port that had gone.
//
// Answers whether a pin came, went, or has another name or direction. When none did, the stored symbol is
// right as it is, and the model is not to be used.
bool MergeWithStoredSymbol(SymbolModel& model, std::vector<ModelPin> ports, Warnings& warnings,
                           bool keep_placeholders);

// What a merge removed and added; nothing for a new symbol.
Warnings ReportPinDifferences(const SymbolModel& model);

// Drops the unmatched pins. New pins take their places in the pin order, but not on the outline.
void RemoveUnmatchedPins(SymbolModel& model);

}  // namespace pexin::symbols
