#pragma once

#include <string>

#include "schematic/model/generation.h"
#include "schematic/options/options.h"
#include "shared/sheet_tables.h"

namespace pexin::schematic {

// A sheet of the model, and the editor's document into which it is being written.
struct OpenSheet {
  Generation& run;
  const SheetRecord& record;
  SchematicDocument& document;
  SheetData& data;
};

inline SheetPoint ToSheetPoint(Cell cell) {
  return {static_cast<std::int16_t>(CellsToUnits(cell.x + kSideMargin)),
          static_cast<std::int16_t>(CellsToUnits(cell.y))};
}

// Keeps the writer's progress window open for one of its stages.
class WriterStage {
 public:
  WriterStage(const OpenSheet& sheet, Text text, std::size_t total)
      : progress_(sheet.run.services.writer_progress()) {
    progress_.Open(FormatText(Text::SchematicTitle, sheet.document.path), LoadText(text),
                   static_cast<std::int64_t>(total));
  }
  WriterStage(const WriterStage&) = delete;
  WriterStage& operator=(const WriterStage&) = delete;
  ~WriterStage() { progress_.Close(); }

  void Step() { progress_.Step(++done_); }

 private:
  Progress& progress_;
  std::int64_t done_ = 0;
};

}  // namespace pexin::schematic
