/*
 * Wires are laid through a chain of four regions, and the tracks that the router picks for them
 * are read back. Channel() builds the chain; the tests then ask ChannelFits whether the tracks
 * suffice, let AssignTracks choose them for the whole channel, or settle single runs with
 * ResolvePendingTracks. Link() gives the track of a net at one side of a region. One test leaves
 * the chain out and orders bare ChannelSegment records through a TrackOrder.
 */
#include "schematic/router/channel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "schematic/router/track_resolution.h"
#include "schematic/tests/region_chain.h"

namespace pexin::schematic {
namespace {

using End = RegionChain::End;
using Wire = std::pair<End, End>;

// The index of a wire in the list becomes its net number, so results are looked up by the same
// index. Positions run from 0 to 3, one for each region.
RegionChain Channel(Direction direction, int size, const std::vector<Wire>& wires) {
  RegionChain chain(direction, 4, size);
  for (int net = 0; net < std::ssize(wires); ++net) chain.AddWire(net, wires[net].first, wires[net].second);
  return chain;
}

TEST(Channel, LevelsAvoidCrossingsAndOverlaps) {
  const struct {
    const char* what;
    std::vector<Wire> wires;
    // The track expected for each net, in the order of the wires. The channel has three tracks, 0
    // to 2.
    std::vector<int> levels;
    bool from_far_side = false;
  } cases[] = {
      {"apart", {{{0, kTop, 0}, {1, kTop, 0}}, {{2, kTop, 0}, {3, kTop, 0}}}, {0, 0}},
      {"the inner one leaves upward", {{{0, kTop, 0}, {3, kTop, 0}}, {{1, kTop, 0}, {2, kTop, 0}}}, {1, 0}},
      {"the inner one leaves downward",
       {{{0, kTop, 0}, {3, kTop, 0}}, {{1, kBottom, 0}, {2, kBottom, 0}}},
       {0, 1}},
      {"one column for both", {{{0, kTop, 0}, {1, kBottom, 2}}, {{1, kTop, 2}, {3, kBottom, 0}}}, {1, 0}},
      {"a staircase",
       {{{0, kTop, 0}, {1, kBottom, 0}}, {{1, kTop, 0}, {2, kBottom, 0}}, {{2, kTop, 0}, {3, kBottom, 0}}},
       {2, 1, 0}},
      {"alone along the top", {{{0, kBottom, 0}, {3, kBottom, 0}}}, {2}, true},
      {"two along the top",
       {{{0, kBottom, 0}, {3, kBottom, 0}}, {{1, kBottom, 0}, {2, kBottom, 0}}},
       {1, 2},
       true},
  };
  for (const auto& [what, wires, levels, from_far_side] : cases) {
    SCOPED_TRACE(what);
    RegionChain chain = Channel(kHorizontal, 3, wires);
    WirePath channel;
    EXPECT_TRUE(channel.ChannelFits(chain[2], kHorizontal));
    // Region 2 stands for the whole chain: the tracks below are read where each wire begins, which
    // for net 0 of "apart" is region 0.
    channel.AssignTracks(chain[2], kHorizontal, from_far_side);
    for (int net = 0; net < std::ssize(levels); ++net) {
      EXPECT_EQ(chain.Link(wires[net].first.position, net, kRight), levels[net]) << "net " << net;
    }
  }
}

TEST(Channel, OrdersGiveWayBeforeAChannelIsCalledFull) {
  // Each step of the staircase wants to lie below the next, which would take three tracks.
  std::vector<Wire> wires = {
      {{0, kTop, 0}, {1, kBottom, 0}}, {{1, kTop, 0}, {2, kBottom, 0}}, {{2, kTop, 0}, {3, kBottom, 0}}};
  WirePath channel;
  RegionChain staircase = Channel(kHorizontal, 2, wires);
  EXPECT_TRUE(channel.ChannelFits(staircase[0], kHorizontal));

  // Three wires over the same stretch cannot share two tracks. AssignTracks must keep them apart
  // even so, which puts one of them on track 2, outside the channel.
  wires.assign(3, {{0, kTop, 0}, {3, kTop, 0}});
  RegionChain overfull = Channel(kHorizontal, 2, wires);
  EXPECT_FALSE(channel.ChannelFits(overfull[0], kHorizontal));
  channel.AssignTracks(overfull[0], kHorizontal, false);
  EXPECT_THAT(
      (std::array{overfull.Link(1, 0, kLeft), overfull.Link(1, 1, kLeft), overfull.Link(1, 2, kLeft)}),
      ::testing::UnorderedElementsAre(0, 1, 2));
}

TEST(Channel, VerticalWiresShareAColumnOnlyIfOneEndsAboveTheOther) {
  for (const int start_row : {0, 1}) {
    // The through wire fills one of the two columns, so the other two wires must share what is
    // left. With start_row 0 the upper one reaches down to row 1 of region 1 while the lower one
    // starts at row 0, and they overlap; with start_row 1 they use rows 0 and 1 and fit.
    const Wire through = {{0, kLeft, 1}, {3, kLeft, 1}};
    const Wire upper = {{0, kRight, 0}, {1, kRight, 1 - start_row}};
    const Wire lower = {{1, kRight, start_row}, {3, kRight, 0}};
    RegionChain chain = Channel(kVertical, 2, {through, upper, lower});
    EXPECT_EQ(WirePath().ChannelFits(chain[0], kVertical), start_row == 1);
  }
}

TEST(TrackOrder, FixedSegmentsThatCannotMoveStillPushOthersUpAndDoSoQuickly) {
  // All are ordered against each other, so 2 to the 62nd paths lead to the last.
  std::vector<ChannelSegment> segments(64);
  TrackOrder order;
  order.Reset(segments);
  for (std::size_t high = 1; high < segments.size(); ++high) {
    segments[high - 1].fixedTrack = 0;
    for (std::size_t low = 0; low < high; ++low) order.Order(segments[high], segments[low], false);
  }
  EXPECT_EQ(order.AssignTrackLevels(), 63);
  EXPECT_EQ(segments[0].level, 0);
  // It would have to rise to level 1 but is fixed to track 0, so it gets no level; it still counts
  // as a step for those above it.
  EXPECT_EQ(segments[1].level, ChannelSegment::kUnassigned);
  EXPECT_EQ(segments[63].level, 63);
}

TEST(PendingTracks, ARunKeepsItsEntryTrackOrTakesTheLowestFreeOne) {
  RegionChain chain = Channel(kHorizontal, 3,
                              {{{0, kLeft, 0}, {3, kTop, 0}},
                               {{1, kTop, 0}, {2, kTop, 0}},
                               {{0, kLeft, 1}, {3, kBottom, 0}},
                               {{0, kTop, 0}, {3, kTop, 1}}});
  EXPECT_TRUE(ResolvePendingTracks(chain[0], 0, kLeft));
  EXPECT_EQ(chain.Link(3, 0, kLeft), 0);
  EXPECT_TRUE(ResolvePendingTracks(chain[1], 1, kTop));
  EXPECT_EQ(chain.Link(2, 1, kLeft), 1);
  // Net 2 enters on track 1, which net 1 now holds further along. The failed call must take no
  // track, so 2 is still the lowest free one.
  EXPECT_FALSE(ResolvePendingTracks(chain[0], 2, kLeft));
  EXPECT_EQ(LowestFreeTrack(chain[1], kRight), 2);
  EXPECT_TRUE(ResolvePendingTracks(chain[0], 3, kTop));
  EXPECT_EQ(chain.Link(3, 3, kLeft), 2);
  EXPECT_EQ(LowestFreeTrack(chain[1], kRight), kNoLink);
}

}  // namespace
}  // namespace pexin::schematic
