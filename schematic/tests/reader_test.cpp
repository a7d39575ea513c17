/*
 * Feeds netlists and stored types to the generation and compares the message box and the log with
 * the exact texts. Damaged files are written as bytes, while the other tests alter a netlist in
 * memory and pass it to Generate. The outcome of each run is replaced by the next, so a loop
 * checks it before going on.
 */
#include <algorithm>

#include "schematic/tests/generation_fixture.h"

namespace pexin::schematic {
namespace {

using Side = SymbolImagePin::Side;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ReaderTest = GenerationFixture;

TEST_F(ReaderTest, ADamagedFileIsFatalWithTheTextOfItsPlace) {
  netlist::BinaryNetlist netlist = MakeNetlist({"BUF"}, {">IN 1.A"});
  netlist.components[0].attributes = {"A=1"};
  const std::string file(platform::AsText(netlist::Encode(netlist).value()));
  // Overwrites bytes in a copy without changing its length, so all later offsets stay valid. They
  // count in the encoding of exactly this netlist; another pin, name or attribute would shift
  // them.
  const auto changed = [&](size_t at, const std::string& bytes) {
    return std::string(file).replace(at, bytes.size(), bytes);
  };
  const std::pair<std::string, std::string> kCases[] = {
      {"", "Wrong netlist header (0)"},
      {file.substr(0, 20), "Wrong netlist qnty (17)"},
      {changed(25, "\xff\xff"), "Wrong netlist qnty (17)"},
      {changed(23, {'\0'}), "Check Netlist File (types 0)"},
      {file.substr(0, 44), "Wrong type (43) "},
      {file.substr(0, 46), "Wrong component (45)"},
      {changed(48, "\2"), "Internal error - type number"},
      {file.substr(0, 54), "Wrong signal (53)"},
      {file.substr(0, 60), "Wrong node (59)"},
      {changed(57, "\xf9"), "Error signal number 7"},
      {changed(59, "\x09"), "Error component number 9"},
      {file.substr(0, 69), "Unknown reading netlist error"},
      {changed(62, "B").substr(0, 69), "Error pin U1.B not found"},
  };
  // The box shows the text with a prefix, the log without it and only once.
  for (const auto& [bytes, text] : kCases) {
    testing::WriteFile(kNetlistPath, bytes);
    GenerateFrom(kNetlistPath);
    EXPECT_EQ(Box(), "ERROR: " + text);
    EXPECT_THAT(LogOfKind(2), ElementsAre(text));
  }
  GenerateFrom("C:\\none.klr");
  EXPECT_EQ(Box(), "ERROR: Cannot open C:\\none.klr file");
}

TEST_F(ReaderTest, APinIsFoundByItsExactNameOrItsNumber) {
  const std::pair<netlist::Node, std::string> kCases[] = {
      {{1, "2"}, std::string("INFO: ") + kSuccess},
      {{1, "", "a"}, "ERROR: Error pin U1.a not found"},
      {{1, "    2"}, "ERROR: Error pin U1.    2 not found"},
      {{1, "2", "Y"}, "ERROR: Error after pin number expected 0"},
  };
  netlist::BinaryNetlist netlist = MakeNetlist({"BUF"}, {"<OUT 1.Y"});
  // Node 0 is the port, so the pin to look up is node 1. Case and leading blanks matter, and a
  // node that has a number must not give a name too.
  for (const auto& [node, box] : kCases) {
    netlist.nets[0].nodes[1] = node;
    Generate(netlist);
    EXPECT_EQ(Box(), box);
  }
}

TEST_F(ReaderTest, ATypeThatCannotBeDrawnIsFatal) {
  // The index in A[3] is accepted; the range in DATA[15:0] is what makes a bus.
  StoreType("BUS", 80, 80, {{{"A[3]"}}, {{"DATA[15:0]"}}});
  // One pin claims section 3 of only two.
  StoreType("STRAY", 80, 80, {{{"A", "", 1}}, {{"B", "", 3}}}, /*sections=*/2);
  // Section 1 has one pin but section 2 has two.
  StoreType("UNEVEN", 80, 80, {{{"A", "", 1}}, {{"B", "", 2}}, {{"C", "", 2}}});
  const std::pair<std::string, std::string> kCases[] = {
      {"NONE", "Library error: cannot read model info NONE"},
      {std::string(2000, 'X'), "Library error: cannot read model info " + std::string(2000, 'X')},
      {"BUS", "This version doesn't support bus pins (e.g. BUS.DATA[15:0])"},
      {"STRAY", "Cannot read pin descriptors for STRAY"},
      {"UNEVEN", "Cannot read pin descriptors for UNEVEN"},
  };
  for (const auto& [type, text] : kCases) {
    Generate(MakeNetlist({"BUF", type}, {}));
    EXPECT_EQ(Box(), "ERROR: " + text);
  }
}

TEST_F(ReaderTest, TypesAreSoughtInTheWholeProjectAndRoundedToTheGrid) {
  // Sizes and pin places are rounded down: 210 to 200, 95 to 80 and 59 to 40.
  StoreType("ODD", 210, 95, {{{"A"}, Side::Right, 59}});
  StoreType("LOGO", 80, 80, {});
  netlist::BinaryNetlist netlist = MakeNetlist({"odd", "LOGO"}, {"<OUT 1.A"});
  // The type must be found despite this library number, and despite its name in small letters.
  netlist.types[0].library = 77;
  Generate(netlist);

  EXPECT_TRUE(outcome_.succeeded) << Box();
  // A type without pins is only a remark: the run succeeds and leaves its component out.
  EXPECT_THAT(LogOfKind(3), ElementsAre("Symbol  LOGO has no pins"));
  ASSERT_EQ(outcome_.sheets.at(0).instances.size(), 1U);
  const sheet::Instance& odd = outcome_.sheets[0].instances[0];
  EXPECT_EQ(odd.type, "ODD");
  EXPECT_EQ(odd.height, 80);
  EXPECT_EQ(odd.pins.at(0).at, (sheet::Point{odd.at.x + 200, odd.at.y + 40}));
}

}  // namespace
}  // namespace pexin::schematic
