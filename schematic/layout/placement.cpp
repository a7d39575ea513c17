/*
 * Fills a sheet at a time with sections that are still unplaced. The constructor counts the
 * connected pins per side and sorts the sections by width and by height. PlaceSheet takes the
 * largest of each, sizes the grid from the two, fills it outward from the centre and then lists
 * the nets of what it placed. The steps share the placed flags and the sheet's slots. Sections are
 * held by pointer, so the model's section vector must not grow while a Placer exists.
 */
#include "schematic/layout/placement.h"

#include <algorithm>

namespace pexin::schematic {
namespace {

constexpr int kUnusedCells = 2;  // Of the sheet's width and of its height.
// From the left and the lower edge to the slots: a margin of 2 and an offset of 1.
constexpr int kGridInset = 3;
constexpr int kSlotSpace = 4;  // Added to the largest symbol.
// The least that works: std::clamp in OffsetInSlot needs its lower bound no higher than its upper
// one, so a slot must exceed the body by one stub cell on each side.
constexpr int kWirelessRowSpace = 2;

int SidePinCount(const SectionRecord& section, PinSide side) {
  return section.sidePins[static_cast<int>(side)];
}

void StorePinSideCounts(NetlistModel& model) {
  for (SectionRecord& section : model.sections) {
    const std::vector<PinPlace>& places = model.TypeOf(section).pinTable;
    section.sidePins = {};
    for (std::size_t pin = 0; pin < section.pinNets.size(); ++pin) {
      if (section.pinNets[pin] != kNoNet) ++section.sidePins[static_cast<int>(places[pin].side)];
    }
  }
}

// The middle index, the lower one for an even count: 5 gives 2, 4 gives 1, and 1 or 2 give 0.
int Centre(int count) { return count > 2 ? (count - 3) / 2 + 1 : 0; }

// Where a body starts within its slot: one cell is left for each pin before and after it, and it is centred
// in the rest. Wireless slots have no such cells to spare, so there the body and its stubs must be held in.
int OffsetInSlot(int slot, int body, int pins_before, int pins_after) {
  const int offset = pins_before + (slot - pins_before - body - pins_after) / 2;
  // Wireless, a body of 10 in a slot of 14 with 8 pins before it and none after gives 8 + (-4) / 2
  // = 6, which runs past the slot's end; the upper bound brings it back to 4.
  return std::clamp(offset, std::min(pins_before, 1), slot - body - std::min(pins_after, 1));
}

}  // namespace

Placer::Placer(Generation& run) : run_(run), connectivity_(run.model) {
  // Must precede the sorting, because on wired sheets Extent adds these counts to the body.
  StorePinSideCounts(run.model);
  for (const Axis axis : {kWidth, kHeight}) {
    std::vector<SectionRecord*>& order = by_extent_[axis];
    for (SectionRecord& section : run.model.sections) {
      if (Extent(section, axis) > 0) order.push_back(&section);
    }
    // Reversing before a stable sort leaves the largest at the back and, among equals, the one
    // that comes first in the model.
    std::ranges::reverse(order);
    std::ranges::stable_sort(order, {}, [&](const SectionRecord* section) { return Extent(*section, axis); });
  }
}

void Placer::PlaceSheet(SheetRecord& sheet) {
  SectionRecord* widest = LargestSection(kWidth);
  SectionRecord* tallest = LargestSection(kHeight);
  if (widest == nullptr || tallest == nullptr) {
    run_.services.AbortGeneration(FormatText(Text::NothingToPlace, sheet.number));
  }
  SlotGrid(sheet, *widest, *tallest);
  FillSheet(sheet, *widest, *tallest);
  sheet.nets = connectivity_.NetsOn(sheet);
}

int Placer::CountConnectedPins(const SectionRecord& section, Axis axis) {
  if (axis == kWidth) return SidePinCount(section, PinSide::Left) + SidePinCount(section, PinSide::Right);
  return SidePinCount(section, PinSide::Top) + SidePinCount(section, PinSide::Bottom);
}

int Placer::Extent(const SectionRecord& section, Axis axis) const {
  const TypeRecord& type = run_.model.TypeOf(section);
  const int body = axis == kWidth ? type.width : type.height;
  return run_.layout.Wireless ? body : body + CountConnectedPins(section, axis);
}

SectionRecord* Placer::LargestSection(Axis axis) {
  // FillNextTo places sections from anywhere in this order, so placed ones are dropped only when
  // they surface at the back.
  std::vector<SectionRecord*>& order = by_extent_[axis];
  while (!order.empty() && order.back()->placed) order.pop_back();
  return order.empty() ? nullptr : order.back();
}

void Placer::SlotGrid(SheetRecord& sheet, const SectionRecord& widest, const SectionRecord& tallest) {
  const SheetLayout& layout = run_.layout;
  // Worked out anew for each sheet, so slots can shrink once the big symbols are placed. An extent
  // of 10 gives a slot of 14, and a Wx of 100 then gives 98 / 14 = 7 columns.
  sheet.slotWidth = Extent(widest, kWidth) + kSlotSpace;
  sheet.slotHeight = Extent(tallest, kHeight) + (layout.Wireless ? kWirelessRowSpace : kSlotSpace);
  sheet.columns = (layout.Wx - kUnusedCells) / sheet.slotWidth;
  sheet.rows = (layout.Wy - kUnusedCells) / sheet.slotHeight;
  if (sheet.columns < 1 || sheet.rows < 1) {
    const TypeRecord& type = run_.model.TypeOf(sheet.columns < 1 ? widest : tallest);
    run_.services.AbortGeneration(FormatText(Text::SymbolTooBig, type.name));
  }
  sheet.slots.assign(static_cast<std::size_t>(sheet.columns) * sheet.rows, nullptr);
}

void Placer::FillSheet(SheetRecord& sheet, SectionRecord& widest, SectionRecord& tallest) {
  const auto [column, row] = Slot{Centre(sheet.columns), Centre(sheet.rows)};
  PlaceInSlot(sheet, {column, row}, &widest);
  // One section can be both widest and tallest. In a grid of one slot the tallest finds the slot
  // taken and stays unplaced for a later sheet.
  if (!tallest.placed) {
    PlaceInSlot(sheet, {std::min(column + 1, sheet.columns - 1), std::min(row + 1, sheet.rows - 1)},
                &tallest);
  }
  FillRow(sheet, {column, row});
  for (int distance = 1; distance < sheet.rows; ++distance) {
    for (const int step : {1, -1}) {
      const Slot centre = {column, row + step * distance};
      // The row's centre slot comes first, since FillRow builds outward from it. Rows beyond the
      // grid fall through without effect.
      FillNextTo(sheet, centre, {column, centre.row - step}, CountedPins::All);
      FillRow(sheet, centre);
    }
  }
}

void Placer::FillRow(SheetRecord& sheet, Slot centre) {
  const auto [column, row] = centre;
  for (int distance = 1; distance < sheet.columns; ++distance) {
    // A section on the left faces its inner neighbour with its right pins, so those count; on the
    // other side it is the left ones.
    FillNextTo(sheet, {column - distance, row}, {column - distance + 1, row}, CountedPins::Right);
    FillNextTo(sheet, {column + distance, row}, {column + distance - 1, row}, CountedPins::Left);
  }
}

void Placer::FillNextTo(SheetRecord& sheet, Slot slot, Slot inner, CountedPins counted) {
  if (const SectionRecord* reference = SectionAtSlot(sheet, inner.column, inner.row)) {
    PlaceInSlot(sheet, slot, connectivity_.MostConnectedSection(*reference, counted));
  }
}

// Does nothing without a section, and for a slot that is taken or outside the grid.
void Placer::PlaceInSlot(SheetRecord& sheet, Slot slot, SectionRecord* section) {
  const auto [column, row] = slot;
  if (section == nullptr || column < 0 || column >= sheet.columns || row < 0 || row >= sheet.rows) return;
  SectionRecord*& occupant = sheet.slots[column + row * sheet.columns];
  if (occupant != nullptr) return;
  occupant = section;
  section->placed = true;
  section->sheet = sheet.number;
  section->column = column;
  section->row = row;
  PositionSymbol(sheet, *section);
  ++sheet.symbolCount;
  ++placed_section_count_;
}

void Placer::PositionSymbol(const SheetRecord& sheet, SectionRecord& section) const {
  const TypeRecord& type = run_.model.TypeOf(section);
  const int slot_left = kGridInset + section.column * sheet.slotWidth;
  // Rows are measured up from the lower edge: with Wy 50, 4 rows and a slot height of 12, row 3
  // ends at 47 and row 0 at 47 - 36 = 11.
  const int slot_bottom = run_.layout.Wy - kGridInset - (sheet.rows - section.row - 1) * sheet.slotHeight;
  section.x = slot_left + OffsetInSlot(sheet.slotWidth, type.width, SidePinCount(section, PinSide::Left),
                                       SidePinCount(section, PinSide::Right));
  // The y of a section is its body's lowest row, so the offset is taken upward and the bottom pins
  // count as those before the body.
  section.y =
      slot_bottom - OffsetInSlot(sheet.slotHeight, type.height, SidePinCount(section, PinSide::Bottom),
                                 SidePinCount(section, PinSide::Top));
}

}  // namespace pexin::schematic
