/*
 * Nets are given written pieces by hand, and ReportConnections must log the nodes that those
 * pieces do not join. ModelRun builds the model from a short net text, and its frontend keeps each
 * log line as "kind: text", where 2 is an error and 6 the notice for a global net. The second test
 * runs a real generation to see how pins are named.
 */
#include "schematic/layout/connection_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "schematic/tests/model_builder.h"

namespace pexin::schematic {
namespace {

struct Case {
  const char* what;
  const char* net;
  // The numbers in a piece index the nodes of the net, signals included: in "N 1.2 2.1" node 0 is
  // N and node 1 is pin 2 of U1.
  std::vector<WrittenPiece> pieces;
  std::vector<std::string> log;
  int node_without_link = -1;
};

TEST(ConnectionReport, NamesWhatTheWrittenPiecesLeaveApart) {
  // A pin left apart is named together with the node after it, or, if it is the last, with the one
  // before it.
  const Case cases[] = {
      {"whole", ">IN 1.1 2.1", {{{1, 2}, {"IN"}, true}}, {}},
      {"joined through a chain of names",
       "N 1.1 2.1 3.1",
       {{{1}, {"A"}}, {{2}, {"B"}}, {{3}, {"B", "A"}}},
       {}},
      {"one node", "1.1", {}, {}},
      {"a further signal", ">IN <OUT 1.1", {{{2}, {"IN"}, true}}, {}},
      {"a pin in the middle", "1.2 2.1 3.1", {{{0, 2}, {}}}, {"2: Cannot wire 'U2[1]' with 'U3[1]'"}},
      {"the last pin", "1.2 2.1 3.1", {{{0, 1}, {}}}, {"2: Cannot wire 'U3[1]' with 'U2[1]'"}},
      {"nothing written", "1.2 2.1", {}, {"2: Cannot wire 'U1[2]' with 'U2[1]'"}},
      {"two pieces",
       "1.2 2.1 3.1 4.1",
       {{{0, 1}, {}}, {{2, 3}, {}}},
       {"2: Cannot wire 'U2[1]' with 'U3[1]'"}},
      {"a lost port", "<OUT 1.2 2.1", {{{1, 2}, {"OUT"}}}, {"2: Cannot wire 'OUT' with 'U1[2]'"}},
      {"only a label stub",
       "N 1.2 2.1",
       {{{1}, {"N"}}, {{2}, {"N"}}},
       {"2: Cannot wire 'U1[2]' with 'U2[1]'"},
       1},
      {"global", "gsr 1.2 2.1", {}, {"6: 'U1[2]' with 'U2[1]' not wired intentionally"}},
      {"not global", "GSR2 1.2", {}, {"2: Cannot wire 'U1[2]' with 'GSR2'"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    ModelRun built({{Buffer()}, {0, 0, 0, 0}, {test.net}}, kWiredA);
    NetRecord& net = built.model.nets[0];
    const PointList wire;
    for (int node = 0; node < net.nodeCount(); ++node) {
      // An empty wire is enough for a node to count as linked. The node left out shows that equal
      // names do not join a pin that has no link.
      if (node != test.node_without_link) net.nodes[node].link = &wire;
    }
    net.pieces = test.pieces;
    // The result is true for an error, but false for a global net that was left unwired.
    EXPECT_EQ(ReportConnections(built.run), !test.log.empty() && test.log[0].starts_with("2"));
    EXPECT_EQ(built.frontend.log, test.log);
  }
}

TEST(ConnectionReport, PinsShowTheirNumberElseTheirName) {
  TypeRecord dual = Buffer();
  dual.sectionCount = 2;
  dual.pinSection = {1, 1, 2, 2};
  dual.pinNumbers = {"  12", "    ", "    ", "  B7"};
  dual.pinNames = {"A1", "Y1", "", "Y2"};
  ModelRun built({{dual}, {0}, {"1.1 1.2", "2.1 2.2"}}, kWirelessA);
  built.Generate();
  EXPECT_TRUE(ReportConnections(built.run));
  EXPECT_THAT(built.frontend.log, ::testing::ElementsAre("2: Cannot wire 'U1A[12]' with 'U1A[Y1]'",
                                                         "2: Cannot wire 'U1B[???]' with 'U1B[B7]'"));
}

}  // namespace
}  // namespace pexin::schematic
