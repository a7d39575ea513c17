// The router's stages one by one, on the region graph of a placed sheet.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "schematic/layout/placement.h"
#include "schematic/router/net_walk.h"
#include "schematic/router/rails.h"
#include "schematic/router/track_resolution.h"
#include "schematic/router/wire_geometry.h"
#include "schematic/router/wire_preparation.h"
#include "schematic/tests/model_builder.h"
#include "schematic/tests/region_chain.h"

namespace pexin::schematic {
namespace {

using ::testing::ElementsAre;
using enum PinSide;

SheetRecord& PlaceFirstSheet(Generation& run) {
  SheetRecord& sheet = run.model.AddSheet();
  Placer(run).PlaceSheet(sheet);
  return sheet;
}

// A first sheet up to where the searches start.
struct Stages : ModelRun {
  using ModelRun::ModelRun;
  // Members are initialised in the order of their declaration, after the base that holds the run.
  // The graph needs the placed symbols, the pins need the graph, and the preparation needs both
  // sheet and graph, so the order must not change.
  SheetRecord& sheet = PlaceFirstSheet(run);
  RegionGraph graph{run, sheet};
  RoutedNets nets = MakePins(run, sheet, graph);
  WirePreparation preparation{run, sheet, graph};

  // Everything that a search may change.
  std::vector<int> Occupancy() {
    // Each net entry adds its links to the list, so even an entry left behind without any link
    // makes the list longer and is noticed.
    std::vector<int> state;
    for (const Region& region : graph.regions()) {
      state.insert(state.end(), region.capacity.begin(), region.capacity.end());
      state.insert(state.end(), region.turns.begin(), region.turns.end());
      for (const RegionNetEntry& entry : region.nets)
        state.insert(state.end(), entry.link.begin(), entry.link.end());
    }
    return state;
  }
};

// The one symbol, 5 by 5, covers columns 6 to 10 and rows 5 to 9, with the pins of a Buffer at (6,
// 7) and (10, 7).
constexpr SheetLayout kOneSlot = {.Wx = 16, .Wy = 14};

TEST(WordMap, VisitsByBucketAndNewestFirst) {
  WordMap<RegionNetEntry, &RegionNetEntry::net> map;
  // The order is not simply that of insertion: 3, 272 and 7 come out newest first, but 40 comes
  // last though 17 and 7 were inserted after it. Erasing 1 must not disturb the others.
  for (const int key : {16, 3, 272, 40, 1, 17, 7}) map.Insert({.net = key});
  map.Erase(1);
  std::vector<int> keys;
  for (const RegionNetEntry& entry : map) keys.push_back(entry.net);
  EXPECT_THAT(keys, ElementsAre(7, 272, 3, 17, 16, 40));
}

TEST(RegionGraph, OneSymbolHasEightRegionsAroundIt) {
  Stages stages({{Buffer()}, {0}, {"1.1"}}, kOneSlot);
  std::deque<Region>& regions = stages.graph.regions();
  ASSERT_EQ(regions.size(), 8U);
  // This region lies left of the symbol, 4 columns wide and 5 rows high. Its left side offers 5 -
  // 1 = 4 tracks, its right side one less for the stub, and its top and bottom 4 - 1 = 3.
  EXPECT_EQ(regions[1].rect, (CellRect{2, 5, 5, 9}));
  // Sides are listed as left, top, right, bottom. There is no neighbour towards the border or the
  // body.
  EXPECT_THAT(regions[1].neighbour, ElementsAre(nullptr, &regions[0], nullptr, &regions[2]));
  EXPECT_THAT(stages.graph.obstacles()[0].sides,
              ElementsAre(RegionList{&regions[1]}, RegionList{}, RegionList{}, RegionList{}));
  EXPECT_THAT(stages.graph.BorderRegionList(kRight), ElementsAre(&regions[5], &regions[6], &regions[7]));
  // The pin keeps a track free on every side, and its stub takes one more.
  EXPECT_THAT(regions[1].capacity, ElementsAre(4, 3, 3, 3));

  RoutingGrid& grid = stages.graph.grid();
  grid.PaintCrossings(regions[1]);
  EXPECT_EQ(grid.GridGet({5, 7}), 16);
  EXPECT_EQ(grid.GridGet({2, 5}), 0);
  regions[1].wave = 19;
  grid.PaintWave(regions[1]);
  EXPECT_EQ(grid.GridGet({3, 7}), 48);
  // Column 6 is the first of the body, and column 16 the first beyond a sheet 16 wide.
  EXPECT_EQ(grid.GridGet({6, 7}), RoutingGrid::kBody);
  EXPECT_EQ(grid.GridGet({16, 7}), RoutingGrid::kOutside);
}

TEST(RegionGraph, RegionsTileTheFreeSpaceAndMeetSideToSide) {
  for (unsigned seed = 0; seed < 10; ++seed) {
    Stages stages(RandomDesign(seed, 30, seed % 2 == 0), {.Wx = 70 + static_cast<int>(seed), .Wy = 60});
    int area = 0;
    for (const Region& region : stages.graph.regions()) {
      area += region.RegionSpan(kLeft) * region.RegionSpan(kTop);
      for (const Side side : kSides) {
        // Asked at the first and again at the last cell beyond the side: a side that met two
        // regions, or a region and a body, would give different answers.
        ASSERT_EQ(region.neighbour[side], stages.graph.FindRegionAt(region.Outside(side, 0)));
        ASSERT_EQ(region.neighbour[side],
                  stages.graph.FindRegionAt(region.Outside(side, region.RegionSpan(side) - 1)));
      }
    }
    // Takes off every free cell, so the sum ends at 0 only if the regions cover as many cells as
    // are free.
    for (int x = 0; x < stages.run.layout.Wx; ++x) {
      for (int y = 0; y < stages.run.layout.Wy; ++y) area -= stages.graph.grid().IsFree({x, y}) ? 1 : 0;
    }
    EXPECT_EQ(area, 0) << "seed " << seed;
  }
}

TEST(PathSearch, TriesTheLowestLabelFirstAndPrefersStraightOn) {
  // Serves only as storage for four regions; the links of the chain itself play no part.
  RegionChain around(kHorizontal, 4, 1);
  Region region({0, 0, 0, 0});
  const int waves[] = {3, 3, 0, 3};
  for (const Side side : kSides) {
    region.neighbour[side] = &around[side];
    around[side].wave = waves[side];
  }
  // A label of 0 puts a side last instead of first, so moving right does not favour the right side
  // here.
  EXPECT_THAT(SideOrder(region, kRight), ElementsAre(kBottom, kTop, kLeft, kRight));
  // Among equal labels the side straight ahead wins, until the top gets a lower label below.
  EXPECT_THAT(SideOrder(region, kLeft), ElementsAre(kLeft, kTop, kBottom, kRight));
  around[kTop].wave = 2;
  EXPECT_THAT(SideOrder(region, kLeft), ElementsAre(kTop, kLeft, kBottom, kRight));
}

TEST(PathSearch, TwoWiresTurnOnOneColumnOnlyIfTheyPassEachOther) {
  // One column of five rows. Net 7 comes from the top and leaves right in row 2, so it covers rows
  // 0 to 2. A turn from row 3 to the bottom stays clear of it; one from row 2 shares a cell, and
  // so does one from row 0 to the top.
  Region region({0, 0, 0, 4});
  OccupySide(region, 7, kTop, 0);
  OccupySide(region, 7, kRight, 2);
  EXPECT_FALSE(TurnBlocked(region, kLeft, kBottom, 3));
  EXPECT_TRUE(TurnBlocked(region, kLeft, kBottom, 2));
  EXPECT_TRUE(TurnBlocked(region, kLeft, kTop, 0));
}

TEST(PathSearch, ATraceThatCannotEndGivesUpAndLeavesNothingBehind) {
  // Countless equally short ways lead across the sheet, and another net has the track at the end of all.
  Stages stages({{Buffer()}, std::vector(225, 0), {"1.1", "2.2"}}, {.Wx = 152, .Wy = 140});
  // Finds the region beside a symbol and ties net 9 to it as a pin would. The region touches the
  // body with its opposite side, and track 2 is the middle one of five rows, where a Buffer has
  // its pins.
  const auto pin_at = [&](int column, int row, Side side) {
    Region* body_side = stages.graph.FindRegionAt(
        Region(SymbolRect(stages.model, *SectionAtSlot(stages.sheet, column, row))).Outside(side, 0));
    OccupySide(*body_side, 9, Opposite(side), 2);
    return RoutePin{.side = side, .region = body_side};
  };
  const RoutePin from = pin_at(0, 0, kRight);
  const RoutePin to = pin_at(13, 14, kRight);
  OccupySide(*to.region, 9, kBottom, 0);
  OccupySide(*to.region->neighbour[kTop], 8, kBottom, 0);
  // Taken after the links above are set, so the comparison covers only what the search leaves.
  const std::vector<int> before = stages.Occupancy();
  EXPECT_FALSE(PathSearch(stages.graph).SearchPinToPin(9, from, to, PathSearch::Route::Shortest));
  from.region->ReservePinSpace();
  to.region->ReservePinSpace();
  EXPECT_EQ(stages.Occupancy(), before);
}

TEST(TrackResolution, WalkingGivesEveryTurnATrackNearItsMirrorImage) {
  Stages stages({{Buffer()}, {0}, {"1.1 1.2"}}, kOneSlot);
  stages.preparation.PrepareWires(stages.nets);
  ResolveTracksByWalking(stages.graph, stages.nets);
  const RoutedNet& net = *stages.nets.begin();
  // The wire runs below the symbol from the left pin to the right one. Its columns 4 and 12 are
  // both four cells from the middle column 8, which is the mirror image that the name speaks of.
  EXPECT_THAT(WalkNet(stages.graph, net, *net.pins.begin()).main,
              ElementsAre(Cell{6, 7}, Cell{4, 7}, Cell{4, 11}, Cell{12, 11}, Cell{12, 7}, Cell{10, 7}));
}

TEST(WireGeometry, AWireStepsOverWhereNeighboursDisagreeOnItsTrack) {
  Stages stages({{Buffer()}, {0}, {"1.1 1.2"}}, kOneSlot);
  stages.preparation.PrepareWires(stages.nets);
  MakeRectangles(stages.run, stages.graph);
  // Tracks count from the region's first column, so 3 means column 2 + 3 = 5, while the region
  // below still expects the wire in column 2. The walk therefore goes down to row 9, the last of
  // this region, steps across there and enters row 10 in column 2.
  stages.graph.FindRegionAt({5, 7})->FindNetEntry(0)->link[kBottom] = 3;
  const RoutedNet& net = *stages.nets.begin();
  EXPECT_THAT(WalkNet(stages.graph, net, *net.pins.begin()).main,
              ElementsAre(Cell{6, 7}, Cell{5, 7}, Cell{5, 9}, Cell{2, 9}, Cell{2, 10}, Cell{11, 10},
                          Cell{11, 7}, Cell{10, 7}));
}

TEST(WireGeometry, UnconnectedPinsGetAStubOnlyForAnInternalSignal) {
  const TypeRecord box = MakeType("BOX", 5, 5, {{2, Bottom}, {2, Left}});
  Stages stages({{box}, {0}, {"N 1.1", ">IN 1.2"}}, kOneSlot);
  // Net 0 begins with an internal signal and its pin is at the bottom, so the stub goes one cell
  // down. Net 1 has only a port, and its pin must stay without link or signal.
  for (const RoutedNet& net : stages.nets) AttachLabelStubs(stages.model, net, 1);
  const Cell pin = PinCell(stages.model, stages.model.sections[0], 0);
  ASSERT_EQ(stages.model.nets[0].signals.size(), 1U);
  EXPECT_THAT(stages.model.nets[0].signals[0].wire->points, ElementsAre(pin, Cell{pin.x, pin.y + 1}));
  EXPECT_EQ(stages.model.nets[0].nodes[1].link, nullptr);
  EXPECT_TRUE(stages.model.nets[1].signals.empty());
}

TEST(Rails, DanglingEndsAreRemovedAndWiresStay) {
  const TypeRecord gate = MakeType("AND2", 5, 5, {{1, Left}, {3, Left}});
  Stages stages({{gate}, {0}, {"<OUT 1.1 1.2"}}, kOneSlot);
  stages.preparation.MakeSignals(stages.nets);
  // A reference, so the checks below see what the rail functions change in the entry.
  const RegionNetEntry& entry = *stages.graph.regions()[1].FindNetEntry(0);
  // The wire to the right border has to go round the symbol, by the top or the bottom but not
  // both. The test accepts either way.
  ASSERT_NE(entry.HasLink(kTop), entry.HasLink(kBottom));
  const Side wired = entry.HasLink(kTop) ? kTop : kBottom;

  ReserveSharedPinRails(stages.nets);
  // The rail is reserved on the side without a wire too. Nothing continues it there, so the
  // removal takes that link and keeps the other.
  EXPECT_EQ(entry.link[Opposite(wired)], 4);
  RemoveDanglingRails(stages.nets);
  EXPECT_EQ(entry.link[Opposite(wired)], kNoLink);
  EXPECT_EQ(entry.link[wired], 4);
}

}  // namespace
}  // namespace pexin::schematic
