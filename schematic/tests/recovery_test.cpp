// Whatever is generated, the sheets alone must tell the truth about the netlist.
#include <algorithm>
#include <functional>
#include <random>

#include "platform/format.h"
#include "platform/text.h"
#include "schematic/tests/generation_fixture.h"

namespace pexin::schematic {
namespace {

using platform::Format;
using Side = SymbolImagePin::Side;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Stores the symbols that the random netlists are made of. RandomNetlist takes their pins from
// models_, and CheckSheets later compares the sheets with the same models, so a type needs no
// second description here.
class RecoveryTest : public GenerationFixture {
 protected:
  RecoveryTest() {
    StoreType("AND2", 164, 120, {{{"A"}, Side::Left, 40}, {{"B"}, Side::Left, 80}, {{"Y"}, Side::Right, 80}});
    StoreType("FLOP", 120, 160,
              {{{"D"}, Side::Left, 40},
               {{"C"}, Side::Left, 120},
               {{"Q"}, Side::Right, 40},
               {{"S"}, Side::Bottom, 60},
               {{"R"}, Side::Top, 60}});
    std::vector<TestPin> tight;
    // Eight pins fill the left side from corner to corner, at 0 to 140 in steps of 20; the last
    // two start again at 0 on the right.
    for (int i = 0; i < 10; ++i)
      tight.push_back({{Format("P%d", i)}, i < 8 ? Side::Left : Side::Right, 20 * (i % 8)});
    StoreType("TIGHT", 100, 140, tight);
    // The only type here with pin numbers, which lets nodes name a pin either way. VCC belongs to
    // section 0, the others to section 1 or 2.
    StoreType("DUAL", 80, 80,
              {{{"A1", "1", 1}, Side::Left},
               {{"Y1", "2", 1}, Side::Right},
               {{"VCC", "14", 0}},
               {{"A2", "3", 2}},
               {{"Y2", "4", 2}}});
  }

  // Nets of all sizes, with no signal, one or two, which are mostly but not always at the front.
  netlist::BinaryNetlist RandomNetlist(unsigned seed, int components) {
    std::mt19937 random(seed);
    // The limit must not be 0, which is why places in a list are drawn from its size plus one
    // where the list may be empty.
    const auto below = [&](size_t limit) { return random() % limit; };
    const std::string kTypes[] = {"BUF", "AND2", "AND2", "FLOP", "TIGHT"};
    // Two DUAL components come first in every netlist, even if fewer are asked for. Odd seeds draw
    // the rest from BUF and AND2 only.
    std::vector<std::string> types = {"DUAL", "DUAL"};
    while (std::ssize(types) < components) types.push_back(kTypes[below(seed % 2 == 0 ? 5 : 3)]);

    std::vector<std::string> pins;
    for (size_t i = 0; i < types.size(); ++i) {
      for (const ModelPin& pin : models_[types[i]]) {
        // One pin in eight stays unconnected.
        if (below(8) == 0) continue;
        const bool by_number = !pin.number.empty() && below(2) == 0;
        pins.push_back(by_number ? Format("%d#%s", i + 1, pin.number) : Format("%d.%s", i + 1, pin.name));
        // Swaps the new pin with one of the last twenty at most, itself included. Pins thus stay
        // near those of neighbouring components, and nets are mostly local.
        std::swap(pins.back(), pins[pins.size() - 1 - below(std::min<size_t>(pins.size(), 20))]);
      }
    }

    std::vector<std::string> nets;
    while (!pins.empty()) {
      std::vector<std::string> nodes;
      // Pins are taken off the end, so none gets into two nets. Most nets have one to three pins;
      // one in six may have up to twelve.
      for (size_t n = 1 + below(below(6) == 0 ? 12 : 3); n > 0 && !pins.empty(); --n, pins.pop_back())
        nodes.push_back(pins.back());
      const int signals = std::array{0, 0, 1, 1, 1, 1, 1, 2}[below(8)];
      for (int i = 0; i < signals; ++i) {
        const char* kind = std::array{"", "", "", ">", "<", "="}[below(6)];
        const std::string name =
            nets.size() == 5 && i == 0 ? "gts" : Format("%ss%d_%d", kind, nets.size(), i);
        // One signal in five goes to any place, the end included. Otherwise it goes to the front,
        // so a second signal comes before the first.
        nodes.insert(nodes.begin() + (below(5) == 0 ? below(nodes.size() + 1) : 0), name);
      }
      nets.push_back(platform::Join(nodes, " "));
    }
    netlist::BinaryNetlist netlist = MakeNetlist(types, nets);
    // This name differs from U1 only in case and the next is one letter too long, so both have to
    // be replaced.
    netlist.components[1].name = "u1";
    netlist.components.back().name = "sixteen_letters_";
    return netlist;
  }
};

TEST_F(RecoveryTest, WiredSheetsJoinNothingFalselyAndReportWhatIsMissing) {
  int successes = 0;
  for (unsigned seed = 0; seed < 60; ++seed) {
    SetOptions(/*wireless=*/false, kFirstInchSize + static_cast<int>(seed % 7 == 0), seed % 3 != 0);
    // The square makes sizes jump between 3 and 63 components: seed 7 gives 3 + 49, seed 8 gives 3
    // + 64 % 61 = 6.
    const netlist::BinaryNetlist netlist = RandomNetlist(seed, 3 + static_cast<int>(seed * seed % 61));
    Generate(netlist);
    ASSERT_THAT(CheckSheets(netlist, models_, outcome_, Demand::kHonest), IsEmpty()) << "seed " << seed;
    successes += outcome_.succeeded;
  }
  // Both outcomes must occur, or the check of complete or of incomplete sheets would never have
  // run.
  EXPECT_GT(successes, 0);
  EXPECT_LT(successes, 60);
}

TEST_F(RecoveryTest, WirelessSheetsConnectEveryPin) {
  for (unsigned seed = 0; seed < 20; ++seed) {
    SetOptions(/*wireless=*/true, kFirstInchSize, seed % 3 != 0);
    const netlist::BinaryNetlist netlist = RandomNetlist(seed, 3 + static_cast<int>(seed * 11));
    Generate(netlist);
    ASSERT_THAT(CheckSheets(netlist, models_, outcome_, Demand::kWhole), IsEmpty()) << "seed " << seed;
    EXPECT_TRUE(outcome_.succeeded) << "seed " << seed;
  }
}

TEST_F(RecoveryTest, TheCheckerNoticesSpoiledSheets) {
  const netlist::BinaryNetlist netlist = MakeNetlist({"BUF", "BUF"}, {">IN 1.A", "1.Y 2.A", "<OUT 2.Y"});
  Generate(netlist);
  const std::pair<std::function<void(sheet::Sheet&)>, std::string> kCases[] = {
      {[](auto& sheet) { sheet.nets[1].wires.clear(); }, "net 1 is in pieces"},
      {[](auto& sheet) { sheet.connections[0].direction = 2; }, "net 0 is in pieces"},
      {[](auto& sheet) {
         // The label in small letters ties net 1 to the port IN of net 0, as names are compared
         // without case.
         sheet.nets[1].labels.push_back({"in", sheet.nets[1].wires[0].points[0]});
       },
       "joined"},
      {[](auto& sheet) { ++sheet.nets[1].wires[0].points[1].y; }, "slanted"},
      {[](auto& sheet) { sheet.instances[0].width = 300; }, "overlaps"},
      {[](auto& sheet) { sheet.instances[0].name = "U1"; }, "not drawn once"},
  };
  for (const auto& [spoil, fault] : kCases) {
    // Each fault goes into a fresh copy, so that faults do not add up. One fault may cause several
    // complaints, and only one has to match.
    Outcome spoiled = outcome_;
    spoil(spoiled.sheets.at(0));
    EXPECT_THAT(CheckSheets(netlist, models_, spoiled, Demand::kHonest), Contains(HasSubstr(fault)));
  }
}

}  // namespace
}  // namespace pexin::schematic
