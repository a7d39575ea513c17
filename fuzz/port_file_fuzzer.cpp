// The input is port files with form feeds between them: each remakes the symbol of the one before.
#include <cstdlib>

#include "platform/bytes.h"
#include "platform/text.h"
#include "symbols/ports/layout.h"
#include "symbols/ports/merge.h"
#include "symbols/ports/port_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace symbols = pexin::symbols;
  // The model outlives each round, so every file after the first is merged with what the round
  // before stored.
  symbols::SymbolModel model;
  for (const std::string_view text : pexin::platform::Split(pexin::platform::AsText({data, size}), '\f')) {
    symbols::Warnings warnings;
    const auto file = symbols::ReadPortFile(text, warnings);
    // The text's length picks the options, so a file keeps its behaviour wherever it stands.
    // Length 6 keeps placeholders and lays out top down; length 7 does neither.
    const bool keep_placeholders = text.size() % 3 == 0;
    const size_t kept = model.pins.size();
    if (!file || !symbols::MergeWithStoredSymbol(model, file->pins, warnings, keep_placeholders)) break;
    const auto order = text.size() % 2 == 0 ? symbols::RowOrder::TopDown : symbols::RowOrder::BottomUp;
    symbols::LayoutPins(model, symbols::ComputePinPitch(model), order, text);
    symbols::ReportPinDifferences(model);
    if (!keep_placeholders) symbols::RemoveUnmatchedPins(model);
    const auto bytes = pexin::EncodeSymbolImage(symbols::BuildSymbolImage(model));
    if (!bytes) break;
    const auto image = pexin::DecodeSymbolImage(*bytes, pexin::ImageForm::Write);
    // With 4 pins before the merge and 3 in the file, the image may hold up to 7 pins when
    // placeholders are kept, otherwise 3.
    if (!image || image->pins.size() > file->pins.size() + (keep_placeholders ? kept : 0)) std::abort();
    model = symbols::ModelOfStoredImage(*image);
  }
  return 0;
}
