// Puts the component sections on sheets.
//
// A sheet is a regular grid of slots, each large enough for the widest and the tallest section still to be
// placed. Those two go to the centre. The rest of the centre row, and then the rows below and above it, are
// filled outward, each slot with the section that has most to do with its inner neighbour.
//
//   Placer placer(run);
//   do {
//     SheetRecord& sheet = run.model.AddSheet();
//     placer.PlaceSheet(sheet);
//     run.layout.Wireless ? ConnectWireless(run, sheet) : RouteWiredSheet(run, sheet);
//   } while (!placer.AllPlaced());
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "schematic/layout/connectivity.h"
#include "schematic/model/generation.h"

namespace pexin::schematic {

class Placer {
 public:
  // The model must be complete, with nothing placed yet.
  explicit Placer(Generation& run);

  // Fills an empty sheet, positions its symbols and lists its nets. Aborts when a symbol is too big.
  void PlaceSheet(SheetRecord& sheet);

  bool AllPlaced() const { return placed_section_count_ == run_.model.sections.size(); }

 private:
  enum Axis { kWidth, kHeight };
  struct Slot {
    int column;
    int row;
  };

  static int CountConnectedPins(const SectionRecord& section, Axis axis);
  int Extent(const SectionRecord& section, Axis axis) const;
  SectionRecord* LargestSection(Axis axis);
  void SlotGrid(SheetRecord& sheet, const SectionRecord& widest, const SectionRecord& tallest);
  void FillSheet(SheetRecord& sheet, SectionRecord& widest, SectionRecord& tallest);
  void FillRow(SheetRecord& sheet, Slot centre);
  void FillNextTo(SheetRecord& sheet, Slot slot, Slot inner, CountedPins counted);
  void PlaceInSlot(SheetRecord& sheet, Slot slot, SectionRecord* section);
  void PositionSymbol(const SheetRecord& sheet, SectionRecord& section) const;

  Generation& run_;
  Connectivity connectivity_;
  // For each axis, with the next to place at the back.
  std::array<std::vector<SectionRecord*>, 2> by_extent_;
  std::size_t placed_section_count_ = 0;
};

}  // namespace pexin::schematic
