/*
 * Collects a sheet's size, its chips and their regions as ini text, then draws the slots and the
 * routing grid as characters. The ini text goes to the file first, the project file is updated
 * next, and the pictures follow through the same open file. The chips come from the region graph's
 * obstacles, in whose order they are numbered from 0.
 */
#include "schematic/writer/sheet_description.h"

#include "platform/file.h"
#include "platform/format.h"
#include "platform/ini.h"
#include "schematic/project_directory.h"

namespace pexin::schematic {
namespace {

using platform::Format;

std::string RefName(const NetlistModel& model, const SectionRecord& section) {
  return model.components[section.component].name + section.name;
}

std::string SheetSection(const Generation& run, const SheetRecord& sheet) {
  // Nothing counts a sheet's signals, nets and joins.
  return Format("[Sheet]\nWx=%d\nWy=%d\nSymNr=%d\nSigNr=0\nNetNr=0\nJoinNr=0\n", run.layout.Wx, run.layout.Wy,
                sheet.symbolCount);
}

std::string ChipSection(const NetlistModel& model, const SymbolObstacle& chip, int number) {
  const SectionRecord& section = *chip.section;
  const TypeRecord& type = model.TypeOf(section);
  std::string name = RefName(model, section);
  // A line break in the name would split the entry and spoil the section, so "U1", a line break
  // and "A" become "U1A".
  std::erase_if(name, [](char c) { return c == '\r' || c == '\n'; });
  std::string text = Format("[Chip%d]\nRef Name=%s\nLib_ID=%d\nObj_ID=%d\nWx=%d\nWy=%d\nX=%d\nY=%d\n", number,
                            name, type.library, type.modelKey, type.width, type.height, section.x, section.y);
  for (const Side side : kSides) {
    // The index starts again on each side, so every side has its own entry ending in -0.
    int index = 0;
    for (const Region* region : chip.sides[side]) {
      const CellRect& rect = region->rect;
      text += Format("reg%d-%d=%d %d %d %d\n", side, index++, rect.x1, rect.y1, rect.x2, rect.y2);
    }
  }
  return text;
}

std::string SlotPicture(const SheetRecord& sheet) {
  std::string text;
  // The highest row comes first and row 0 last. With two columns and two rows, a section only in
  // column 0 of row 1 gives "X." above "..".
  for (int row = sheet.rows - 1; row >= 0; --row) {
    for (int column = 0; column < sheet.columns; ++column)
      text += SectionAtSlot(sheet, column, row) ? 'X' : '.';
    text += '\n';
  }
  return text;
}

// A body hides everything else in the cell. Otherwise the bits from kEdgeShift upwards become one
// hexadecimal digit, so a cell that is not empty but has none of them shows 0 instead of a blank.
char CellCharacter(std::uint8_t cell) {
  if (cell == 0) return ' ';
  if ((cell & RoutingGrid::kBody) != 0) return 'X';
  return "0123456789ABCDEF"[cell >> RoutingGrid::kEdgeShift];
}

std::string GridPicture(const Generation& run, RegionGraph& graph) {
  std::vector<std::string> rows(run.layout.Wy);
  for (int y = 0; y < run.layout.Wy; ++y) {
    for (int x = 0; x < run.layout.Wx; ++x) rows[y] += CellCharacter(graph.grid().GridGet({x, y}));
  }
  // The names are written over the finished cells, in the row y2 of each chip. The obstacle has to
  // lie within the grid, as its coordinates index the rows directly.
  for (const SymbolObstacle& chip : graph.obstacles()) {
    // The name is cut to the chip's width, both border columns included: x1 = 3 and x2 = 6 leave
    // room for four characters.
    const std::string name = RefName(run.model, *chip.section).substr(0, chip.rect.x2 - chip.rect.x1 + 1);
    rows[chip.rect.y2].replace(chip.rect.x1, name.size(), name);
  }
  // The three blanks stand above the row numbers, which are three wide, so that each digit is
  // above its column. Only the last digit of x is shown.
  std::string text = "   ";
  for (int x = 0; x < run.layout.Wx; ++x) text += static_cast<char>('0' + x % 10);
  text += '\n';
  for (int y = 0; y < run.layout.Wy; ++y) text += Format("%3d%s\n", y, rows[y]);
  return text;
}

}  // namespace

void WriteSheetDescription(Generation& run, const SheetRecord& sheet, RegionGraph& graph) {
  const std::string key = Format("Sheet%d", sheet.number);
  const std::string path = GetProjectDirectory().value_or("") + key + ".sht";

  std::string sections = SheetSection(run, sheet);
  int number = 0;
  // The number counts up from 0 and serves only to tell the Chip sections apart.
  for (const SymbolObstacle& chip : graph.obstacles()) sections += ChipSection(run.model, chip, number++);
  auto file = platform::File::Open(path, platform::Access::kWrite, platform::Creation::kCreateOrEmpty,
                                   platform::Mode::kText);
  if (!file || !file->Write(sections)) run.services.AbortGeneration(Format("Cannot create file %s", path));

  if (const std::optional<std::string> project = GetProjectFile()) {
    platform::UpdateIni(*project, [&](platform::IniDocument& ini) {
      ini.RemoveSection("GenSC");
      return ini.Set("GenSC", key, path);
    });
  }
  const std::string pictures =
      SlotPicture(sheet) + Format("\n[SHEET-%d]\n", sheet.number) + GridPicture(run, graph);
  if (!file->Write(pictures) || !file->Close())
    run.services.AbortGeneration(Format("Cannot reopen file %s", path));
}

}  // namespace pexin::schematic
