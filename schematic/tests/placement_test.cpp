/*
 * Runs whole designs through Generate and reads from the sheets which slot each symbol got, then
 * compares the placer's search for the next symbol with a plain count. Slots turns a sheet into
 * component numbers, so the expected lists read like the drawing. The comparison skips the placer
 * and sets the placed flags itself, since both searches depend on them.
 */
#include "schematic/layout/placement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "schematic/tests/model_builder.h"

namespace pexin::schematic {
namespace {

using ::testing::ElementsAre;
using enum PinSide;

// The component numbers in the slots, row by row; 0 for an empty slot.
std::vector<int> Slots(const SheetRecord& sheet) {
  std::vector<int> numbers;
  for (const SectionRecord* section : sheet.slots) numbers.push_back(section ? section->component + 1 : 0);
  return numbers;
}

// The sheet has five columns and four rows. The second row fills first, from its middle slot,
// alternating left and right; then come the third, first and fourth rows. U21 finds no slot left
// and takes the same starting slot on the second sheet.
TEST(Placement, FillsOutwardFromTheCentreAndStartsEachSheetAnew) {
  ModelRun built({{Buffer()}, std::vector(22, 0), {}}, {.Wx = 47, .Wy = 38});
  built.Generate();
  ASSERT_EQ(built.model.sheets.size(), 2U);
  EXPECT_THAT(Slots(built.model.sheets[0]), ElementsAre(14, 12, 11, 13, 15,  //
                                                        4, 2, 1, 3, 5,       //
                                                        9, 7, 6, 8, 10,      //
                                                        19, 17, 16, 18, 20));
  EXPECT_EQ(built.model.sheets[1].symbolCount, 2);
  EXPECT_EQ(SectionAtSlot(built.model.sheets[1], 2, 1)->component, 20);
}

TEST(Placement, LargestSymbolsComeFirstWithTheirDriversLeftAndTheirLoadsRight) {
  const TypeRecord wide = MakeType("WIDE", 8, 5, {{2, Left}, {2, Right}});
  const TypeRecord tall = MakeType("TALL", 5, 8, {{2, Left}, {2, Right}});
  // U4 is the wide symbol and gets the centre. U3 drives its left pin and lands on its left; U2 is
  // driven by its right pin and lands on its right.
  ModelRun built({{Buffer(), wide, tall}, {0, 0, 0, 1, 2}, {"4.2 2.1", "3.2 4.1"}}, {.Wx = 44, .Wy = 26});
  built.Generate();
  EXPECT_THAT(Slots(built.model.sheets[0]), ElementsAre(3, 4, 2, 0, 1, 5));
  EXPECT_EQ(SymbolRect(built.model, built.model.sections[3]), (CellRect{20, 4, 27, 8}));
}

TEST(Placement, ASymbolThatLeavesNoSlotIsTooBig) {
  ModelRun fits({{MakeType("TALL", 5, 79, {{2, Left}})}, {0}, {}}, kWiredA);
  EXPECT_NO_THROW(fits.Generate());

  ModelRun too_big({{Buffer(), MakeType("TALL", 5, 80, {{2, Left}})}, {0, 1}, {}}, kWiredA);
  EXPECT_THROW(too_big.Generate(), GenerationAborted);
  EXPECT_THAT(too_big.frontend.boxes, ElementsAre("Placement error - symbol TALL too big"));
}

TEST(Placement, WirelessBodiesAreOffsetByTheirPinsButStayInTheirSlots) {
  // The slot is 24 by 22, from (3, 1).
  const struct {
    PinSide side;
    int pins;
    Cell position;
  } cases[] = {{Left, 2, {6, 21}},
               {Left, 12, {7, 21}},
               {Right, 12, {3, 21}},
               {Top, 12, {5, 22}},
               {Bottom, 12, {5, 20}}};
  // A centred body would be at (5, 21), where y is its lowest row. Two pins on the left push it
  // one cell right; twelve push it only to 7, where it fills columns 7 to 26 and touches the end
  // of the slot.
  for (const auto& [side, pins, position] : cases) {
    Design design = {{MakeType("BOX", 20, 20, std::vector<PinPlace>(pins, {1, side}))}, {0}, {}};
    for (int pin = 1; pin <= pins; ++pin) design.nets.push_back("1." + std::to_string(pin));
    ModelRun built(design, {.Wx = 30, .Wy = 25, .Wireless = true});
    built.Generate();
    EXPECT_EQ((Cell{built.model.sections[0].x, built.model.sections[0].y}), position);
  }
}

// Counts the pins of each unplaced section whose net also reaches the reference. A pin counts
// once, however many pins of the reference share its net.
const SectionRecord* MostConnectedByCounting(const NetlistModel& model, const SectionRecord& reference,
                                             CountedPins counted) {
  const SectionRecord* best = nullptr;
  int best_count = -1;
  for (const SectionRecord& section : model.sections) {
    int count = 0;
    for (std::size_t pin = 0; pin < section.pinNets.size(); ++pin) {
      const PinSide side = model.TypeOf(section).pinTable[pin].side;
      // The side is that of the candidate's pin, not of the reference's.
      if (counted != CountedPins::All && side != (counted == CountedPins::Left ? Left : Right)) continue;
      count += std::ranges::count(reference.pinNets, section.pinNets[pin]) > 0 ? 1 : 0;
    }
    // Starting from -1 lets a section without a common net win, and the strict comparison gives
    // ties to the lowest index. The result is null only when all are placed.
    if (!section.placed && count > best_count) std::tie(best, best_count) = std::pair(&section, count);
  }
  return best;
}

TEST(Placement, TheIndexedSearchAgreesWithCountingEverySection) {
  for (unsigned seed = 0; seed < 10; ++seed) {
    ModelRun built(RandomDesign(seed, 100, true), kWiredA);
    Connectivity connectivity(built.model);
    std::mt19937 random(seed);
    for (SectionRecord* next = built.model.sections.data(); next != nullptr;) {
      // Set before either search, or the reference would be found as its own best partner.
      next->placed = true;
      const SectionRecord& reference = *next;
      const auto counted = static_cast<CountedPins>(random() % 3);
      next = connectivity.MostConnectedSection(reference, counted);
      ASSERT_EQ(next, MostConnectedByCounting(built.model, reference, counted)) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace pexin::schematic
