// The router as a whole, judged by the point lists that it leaves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "schematic/tests/model_builder.h"

namespace pexin::schematic {
namespace {

using ::testing::ElementsAre;
using enum PinSide;
using Points = std::vector<Cell>;

// Nodes are counted as they stand in the net, so in ">IN 2.1" node 0 is the port and node 1 the
// pin. A node without a link gives an empty list, which matches no expected wire.
Points Wire(const ModelRun& built, int net, int node) {
  const PointList* link = built.model.nets[net].nodes[node].link;
  return link != nullptr ? link->points : Points();
}

// Three slots in a row, for a centre symbol at (17, 5) to (21, 9) with a buffer on either side.
constexpr SheetLayout kOneRow = {.Wx = 40, .Wy = 14};

TEST(Router, FacingPinsAreJoinedStraightAndPortsReachTheirBorder) {
  // U1 takes the centre and U2 the slot on its left. Input ports end in column 1, and output ports
  // in column 38, the last but one of 40.
  ModelRun built({{Buffer()}, {0, 0}, {">IN 2.1", "2.2 1.1", "<OUT 1.2"}}, kOneRow);
  built.Generate();
  EXPECT_THAT(Wire(built, 0, 0), ElementsAre(Cell{1, 7}, Cell{6, 7}));
  EXPECT_THAT(Wire(built, 1, 0), ElementsAre(Cell{10, 7}, Cell{17, 7}));
  // Both pins of a plain connection refer to the same points, in the same order.
  EXPECT_EQ(Wire(built, 1, 1), Wire(built, 1, 0));
  EXPECT_THAT(Wire(built, 2, 0), ElementsAre(Cell{38, 7}, Cell{21, 7}));
}

TEST(Router, AnInputGoesToTheLeftBorderEvenFromAfar) {
  // U3 is the rightmost symbol and its pin 2 faces right, yet its input has to come all the way
  // from column 1.
  ModelRun built({{Buffer()}, {0, 0, 0}, {"1.2 3.1", "1.1 2.2", ">IN 3.2", "=IO 2.1"}}, kOneRow);
  built.Generate();
  EXPECT_EQ(Wire(built, 2, 0).front().x, 1);
  EXPECT_EQ(Wire(built, 2, 0).back(), (Cell{32, 7}));
  EXPECT_THAT(Wire(built, 3, 0), ElementsAre(Cell{1, 7}, Cell{6, 7}));
}

TEST(Router, FacingPinsOnDifferentRowsGetAJog) {
  // The bodies start at row 5, so the left pin is in row 5 + 1 = 6 and the right one in row 5 + 3
  // = 8. The wire changes rows in column 10, directly beside U2.
  const TypeRecord step = MakeType("STEP", 5, 5, {{1, Left}, {3, Right}});
  ModelRun built({{step}, {0, 0}, {"2.2 1.1", "1.2"}}, kOneRow);
  built.Generate();
  EXPECT_THAT(Wire(built, 0, 0), ElementsAre(Cell{9, 8}, Cell{10, 8}, Cell{10, 6}, Cell{17, 6}));
}

TEST(Router, AWireOverTheTopKeepsCloseToTheSymbolsAndOutOfThem) {
  // The edges of the low neighbour put more regions in the way underneath.
  const TypeRecord tall = MakeType("TALL", 5, 9, {{1, Left}, {1, Right}});
  ModelRun built({{tall, MakeType("LOW", 5, 3, {{1, Left}})}, {0, 1}, {"1.1 1.2"}}, {.Wx = 40, .Wy = 20});
  built.Generate();
  const CellRect body = SymbolRect(built.model, built.model.sections[0]);
  // The smallest y is the highest row of the wire. It must be the row just above the body: neither
  // further up nor below the symbol.
  EXPECT_EQ(std::ranges::min(Wire(built, 0, 0), {}, &Cell::y).y, body.y1 - 1);
}

TEST(Router, PinsSideBySideShareARail) {
  const TypeRecord gate = MakeType("AND3", 5, 5, {{2, Left}, {1, Left}, {3, Left}});
  ModelRun built({{gate}, {0}, {">IN 1.1 1.2 1.3"}}, {.Wx = 16, .Wy = 14});
  built.Generate();
  // The first pin in the net gets the trunk to the border. The point (7, 7) lies on its straight
  // line and is kept because the branches of the other two pins end there.
  EXPECT_THAT(Wire(built, 0, 1), ElementsAre(Cell{1, 7}, Cell{7, 7}, Cell{8, 7}));
  EXPECT_THAT(Wire(built, 0, 2), ElementsAre(Cell{8, 6}, Cell{7, 6}, Cell{7, 7}));
  EXPECT_THAT(Wire(built, 0, 3), ElementsAre(Cell{8, 8}, Cell{7, 8}, Cell{7, 7}));
}

TEST(Router, OnlyAnInternalSignalAtTheFirstNodeCarriesANetAcrossSheets) {
  const std::pair<const char*, std::size_t> cases[] = {
      {"N 1.2 2.1", 2}, {"N OTHER 1.2 2.1", 2}, {"1.2 2.1 N", 1}, {"1.2 2.1", 0}, {"GTS 1.2 2.1", 0}};
  // The sheet has one slot, so each buffer gets a sheet of its own. The number is that of the
  // labels expected, one per sheet at most. Behind the pins the signal is drawn on the first sheet
  // only, and GTS gets no label even in front.
  for (const auto& [net, sheets] : cases) {
    SCOPED_TRACE(net);
    ModelRun built({{Buffer()}, {0, 0}, {net}}, {.Wx = 16, .Wy = 14});
    built.Generate();
    const std::vector<SignalRecord>& signals = built.model.nets[0].signals;
    ASSERT_EQ(signals.size(), sheets);
    for (std::size_t i = 0; i < sheets; ++i) {
      EXPECT_EQ(signals[i].sheet, static_cast<int>(i) + 1);
      // The first sheet has the right pin of U1, whose label is in column 16 - 2 = 14; the second
      // has the left pin of U2, with its label in column 1.
      EXPECT_EQ(signals[i].cell, (Cell{i == 0 ? 14 : 1, 7}));
    }
  }
}

// ---- Random netlists ----

CellRect Span(Cell a, Cell b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool PassesThrough(const PointList& wire, Cell cell) {
  // The predicate looks at each pair of successive points, so a hit means that the cell lies on
  // the piece between them, ends included.
  return std::ranges::adjacent_find(wire.points, [&](Cell a, Cell b) { return Span(a, b).Contains(cell); }) !=
         wire.points.end();
}

// Checks what must always hold, and counts the flaws that a dense sheet may have.
struct SheetCheck {
  void operator()(const SheetRecord& sheet) {
    for (const SheetNet& on_sheet : sheet.nets) {
      const NetRecord& net = model.nets[on_sheet.net];
      // A set, because several nodes share a wire and each wire should be checked and counted
      // once.
      std::set<const PointList*> wires;
      for (const SignalRecord& signal : net.signals) {
        if (signal.sheet == sheet.number) wires.insert(signal.wire);
      }
      for (const int node : on_sheet.nodes) {
        ASSERT_EQ(net.nodes[node].section->sheet, sheet.number);
        if (net.nodes[node].link != nullptr) wires.insert(net.nodes[node].link);
        // Ports are nodes as well but have no pin to reach.
        if (!net.nodes[node].section->IsSignal()) CheckPin(net.nodes[node]);
      }
      for (const PointList* wire : wires) CheckWire(sheet, *wire, wires);
    }
  }

  void CheckPin(const NodeEntry& node) {
    ++pins;
    if (node.link == nullptr) {
      ++unwired;
      return;
    }
    const Cell cell = PinCell(model, *node.section, node.pin);
    // Either end may be at the pin, since trunks run from port to pin and branches from pin to
    // trunk.
    EXPECT_TRUE(node.link->points.front() == cell || node.link->points.back() == cell);
  }

  void CheckWire(const SheetRecord& sheet, const PointList& wire, const std::set<const PointList*>& of_net) {
    ASSERT_GE(wire.points.size(), 2U);
    for (std::size_t i = 1; i < wire.points.size(); ++i) {
      const CellRect piece = Span(wire.points[i - 1], wire.points[i]);
      ASSERT_TRUE(piece.x1 == piece.x2 || piece.y1 == piece.y2) << ::testing::PrintToString(wire.points);
      ASSERT_TRUE(piece.x1 >= 0 && piece.y1 >= 0 && piece.x2 < layout.Wx && piece.y2 < layout.Wy);
      through_bodies += std::ranges::count_if(sheet.slots, [&](const SectionRecord* section) {
        const CellRect body = section != nullptr ? SymbolRect(model, *section) : CellRect();
        // The comparisons are strict, so a wire may touch or follow the edge of a body. It has to,
        // as pins are on the edge: a piece from 1 to 6 does not enter a body that starts at 6.
        return piece.x2 > body.x1 && piece.x1 < body.x2 && piece.y2 > body.y1 && piece.y1 < body.y2;
      });
    }
    // A branch has to end on another wire of its net; lying on itself does not count.
    const auto is_trunk = [&](const PointList* other) {
      return other != &wire && PassesThrough(*other, wire.points.back());
    };
    if (wire.kind == PointList::Kind::Branch && std::ranges::none_of(of_net, is_trunk)) ++loose_branches;
  }

  const NetlistModel& model;
  SheetLayout layout;
  std::int64_t pins = 0;
  std::int64_t unwired = 0;
  std::int64_t loose_branches = 0;
  std::int64_t through_bodies = 0;
};

TEST(Router, RandomNetlistsGetRectilinearWiresThatReachMostPins) {
  for (unsigned seed = 0; seed < 8; ++seed) {
    SCOPED_TRACE(seed);
    const SheetLayout layout = seed < 4 ? kWiredA : SheetLayout{.Wx = 77, .Wy = 110};
    ModelRun built(RandomDesign(seed, 200, seed % 2 == 0), layout);
    SheetCheck check = {built.model, layout};
    // Passed by reference, because std::function would copy the object and the counts would be
    // lost with the copy.
    built.Generate(std::ref(check));
    EXPECT_TRUE(std::ranges::all_of(built.model.sections, &SectionRecord::placed));
    // Integer divisions: of 600 pins, at most 49 may stay unwired, and at most 11 branches may be
    // loose.
    EXPECT_LT(check.unwired, check.pins / 12);
    EXPECT_LT(check.loose_branches, check.pins / 50);
    EXPECT_EQ(check.through_bodies, 0);
    EXPECT_EQ(built.frontend.open_windows, 0);
  }
}

// A digest of all the points that routing a design leaves.
std::uint32_t Fingerprint(const Design& design, const SheetLayout& layout) {
  ModelRun built(design, layout);
  built.Generate();
  std::uint32_t digest = 0;
  for (const PointList& wire : built.model.pointLists) {
    std::uint32_t of_wire = 0;
    // Depends on the order of the points in a wire, while the sum over the wires does not depend
    // on their order in the list. Unsigned arithmetic wraps around, so overflow is harmless here.
    for (const Cell& point : wire.points) of_wire = of_wire * 1000003U + point.x * 1000U + point.y;
    digest += of_wire;
  }
  return digest;
}

// Users draw a netlist again and expect the same sheets. Every tie-break of placer and router shows here, so
// new values are right only after a change that is meant to alter the drawings.
TEST(Router, DrawingsOfDenseSheetsStayTheSame) {
  EXPECT_EQ(Fingerprint(RandomDesign(0, 200, false), kWiredA), 2407626931U);
  EXPECT_EQ(Fingerprint(RandomDesign(1, 200, true), kWiredA), 149934013U);
}

}  // namespace
}  // namespace pexin::schematic
