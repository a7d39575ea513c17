/*
 * Generates sheets in wireless mode and checks the short stubs that pins get in place of routed
 * wires, and the names on those stubs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "schematic/tests/model_builder.h"

namespace pexin::schematic {
namespace {

using ::testing::ElementsAre;
using enum PinSide;

// Each stub runs from one cell outside the body to its edge. The body starts at (5, 4), so left
// pin 1 lies in row 4 + 1 = 5 and top pin 3 in column 5 + 3 = 8.
TEST(Wireless, StubsPointAwayFromTheBody) {
  const TypeRecord box = MakeType("BOX", 5, 5, {{1, Left}, {2, Right}, {3, Top}, {1, Bottom}});
  ModelRun built({{box}, {0}, {"1.1 1.2 1.3 1.4"}}, {.Wx = 12, .Wy = 12, .Wireless = true});
  built.Generate();
  ASSERT_EQ(SymbolRect(built.model, built.model.sections[0]), (CellRect{5, 4, 9, 8}));
  const std::vector<NodeEntry>& nodes = built.model.nets[0].nodes;
  EXPECT_THAT(nodes[0].link->points, ElementsAre(Cell{4, 5}, Cell{5, 5}));
  EXPECT_THAT(nodes[1].link->points, ElementsAre(Cell{10, 6}, Cell{9, 6}));
  EXPECT_THAT(nodes[2].link->points, ElementsAre(Cell{8, 3}, Cell{8, 4}));
  EXPECT_THAT(nodes[3].link->points, ElementsAre(Cell{6, 9}, Cell{6, 8}));
}

// One slot for each sheet spreads the three buffers over three sheets. IN wins over ALIAS on all
// of them, the unnamed net gets _L1, and the net without pins gains no node.
TEST(Wireless, EveryPinGetsTheNameOfTheFirstSignalOnItsOwnSheet) {
  const SheetLayout one_slot = {.Wx = 12, .Wy = 12, .Wireless = true};
  ModelRun built({{Buffer()}, {0, 0, 0}, {"1.1 >IN ALIAS 2.1 3.1", "1.2 2.2", "<ALONE"}}, one_slot);
  std::vector<std::string> labels;
  built.Generate([&](const SheetRecord& sheet) {
    for (const SheetNet& on_sheet : sheet.nets) {
      ASSERT_EQ(on_sheet.nodes.size(), 2U);
      const std::vector<NodeEntry>& nodes = built.model.nets[on_sheet.net].nodes;
      const NodeEntry& label = nodes[on_sheet.nodes[1]];
      EXPECT_EQ(label.link, nodes[on_sheet.nodes[0]].link);
      labels.push_back(platform::Format("%d %s/%d", label.section->sheet, label.section->name,
                                        label.section->signalFlags));
    }
  });
  EXPECT_THAT(labels, ElementsAre("1 IN/1", "1 _L1/0", "2 IN/1", "2 _L1/0", "3 IN/1"));
  EXPECT_EQ(built.model.nets[2].nodeCount(), 1);
}

}  // namespace
}  // namespace pexin::schematic
