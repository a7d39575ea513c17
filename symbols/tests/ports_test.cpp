// From port files to laid-out pins, without a library.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/format.h"
#include "platform/text.h"
#include "symbols/ports/layout.h"
#include "symbols/ports/merge.h"
#include "symbols/ports/port_file.h"

namespace pexin::symbols {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Pins are written "A >B C@0,40": ">" for an output, a name, and perhaps a place.
std::vector<ModelPin> Pins(std::string_view text) {
  std::vector<ModelPin> pins;
  for (const std::string_view word : platform::Tokens(text)) {
    // "B@0,80" splits into "B", "0" and "80", while a bus such as "D[3:0]" holds neither separator
    // and stays one name.
    auto parts = platform::Tokens(word, "@,");
    ModelPin pin;
    if (parts[0].starts_with('>')) pin.direction = Direction::Output;
    pin.name = platform::TrimLeft(parts[0], ">");
    // A pin written without a place keeps its default position, which does not matter to the merge
    // tests because they compare names and directions.
    if (parts.size() == 3) pin.at = {platform::LeadingInteger(parts[1]), platform::LeadingInteger(parts[2])};
    pins.push_back(pin);
  }
  return pins;
}

// Each direction other than Input is written as ">", so a bidirectional pin reads like an output,
// and a test that must tell them apart has to look at the direction itself.
std::string Describe(const std::vector<ModelPin>& pins, bool with_places = false) {
  std::vector<std::string> words;
  for (const ModelPin& pin : pins) {
    words.push_back((pin.direction == Direction::Input ? "" : ">") + pin.name +
                    (with_places ? platform::Format("@%d,%d", pin.at.x, pin.at.y) : ""));
  }
  return platform::Join(words, " ");
}

// Makes pins look as if they came from a library. Without pins both sizes are 0 by default, which
// gives the layout a fresh symbol rather than one to extend.
SymbolModel Stored(std::string_view pins, int height = 0) {
  SymbolModel model{.name = "sym", .width = pins.empty() ? 0 : 160, .height = height, .pins = Pins(pins)};
  for (ModelPin& pin : model.pins) {
    pin.is_new = false;
    // Every stored pin starts out unmatched; those that still are after a merge are what
    // RemoveUnmatchedPins takes away.
    pin.unmatched = true;
    // A merge can replace the name, as when B becomes NC_0, so the report of removed pins needs
    // the stored one.
    pin.stored_name = pin.name;
  }
  return model;
}

TEST(PortFile, GivesPinsAndTheirProperties) {
  Warnings warnings;
  // TOP stands before the first port and gets an empty pin name, while LOC belongs to CLK, the
  // port above it. The words after P12, the bare property, the note and the blank lines leave no
  // trace, and the last line needs no newline.
  const auto file = ReadPortFile(
      "property TOP\nport in clk\n\n \t\nPROPERTY LOC = P12 more\nproperty\n; note\nPORT,OUT,q\nPORT BUFFER "
      "b",
      warnings);
  ASSERT_TRUE(file);
  EXPECT_EQ(Describe(file->pins), "CLK >Q >B");
  // Describe writes BUFFER and OUT alike, hence the separate check.
  EXPECT_EQ(file->pins[2].direction, Direction::Bidirectional);
  EXPECT_THAT(file->properties, ElementsAre(MakeProperty("", "TOP", ""), MakeProperty("CLK", "LOC", "P12")));
  EXPECT_THAT(warnings, IsEmpty());
}

TEST(PortFile, EndsEarlyOrIsInvalid) {
  // A line of separators with a comma, or a bare PORT, ends the list but keeps the pins before it;
  // a port without a name rejects the whole file. In the third text "PORT IN A " and 245 letters
  // fill 255 characters, and what follows is read as a line of its own, giving B.
  const std::pair<std::string, const char*> cases[] = {
      {"PORT IN A\n , \nPORT IN B\n", "A"},
      {"PORT IN A\nPORT\nPORT IN B\n", "A"},
      {"PORT IN A " + std::string(245, 'x') + "PORT IN B\n", "A B"},
      {"PORT IN A\nPORT IN\n", "invalid"},
      {"property A B\n", "invalid"},
  };
  for (const auto& [text, expected] : cases) {
    Warnings warnings;
    const auto file = ReadPortFile(text, warnings);
    EXPECT_EQ(file ? Describe(file->pins) : "invalid", expected) << text;
  }
}

TEST(PortFile, LongNamesAreShortenedAndBusesKeepTheirRange) {
  Warnings warnings;
  // Names hold 14 characters. A bus gives up letters before its range: 11 letters and "[7:0]" make
  // 16, so two letters go. The last range alone has 17 characters, so the name vanishes and the
  // range is cut too. Two names that become equal both stay.
  const auto file = ReadPortFile(
      "PORT IN abcdefghijklmn\nPORT IN abcdefghijklmnop\nPORT IN abcdefghijk[7:0]\nPORT IN [bcdefghijklmno\n"
      "PORT IN a[1234567:1234567]\n",
      warnings);
  EXPECT_EQ(Describe(file.value().pins),
            "ABCDEFGHIJKLMN ABCDEFGHIJKLMN ABCDEFGHI[7:0] [BCDEFGHIJKLMN [1234567:12345");
  // The first name has exactly 14 characters and causes no warning. The assertion also guards the
  // indexing below.
  ASSERT_EQ(warnings.size(), 4);
  EXPECT_EQ(warnings[0], "Pin 'ABCDEFGHIJKLMNOP' renamed to 'ABCDEFGHIJKLMN'");
  EXPECT_EQ(warnings[1], "Bus 'ABCDEFGHIJK[7:0]' renamed to 'ABCDEFGHI[7:0]'");
}

TEST(SymbolText, NeedsEveryToken) {
  Warnings warnings;
  // The PORT line lacks its y coordinate, and one missing token rejects the text.
  for (const char* text : {"", "SYMBOL s 1 2 0 0 80\n", "PORT IN a 0\n"})
    EXPECT_FALSE(ReadSymbolText(text, warnings));
  // Unlike in a port file, a line of separators does not end the reading, and the name keeps its
  // case.
  EXPECT_EQ(Describe(ReadSymbolText(",\nPORT IN a 0 -20\n", warnings).value().model.pins, true), "a@0,-20");
}

TEST(Layout, PlacesNewPins) {
  constexpr auto kDown = RowOrder::TopDown;
  constexpr auto kUp = RowOrder::BottomUp;
  // Three new inputs at pitch 40 take rows 40, 80 and 120, and the height is 160, one pitch above
  // the last. Over stored pins at 40 and 120, one new pin fills the gap at 80; two need row 160 as
  // well, and TopDown gives the first the higher row. Stored pins 20 apart set a pitch of 20, but
  // two pins in one place do not make it 0. When the height grows from 120 to 160, T moves with
  // the top edge and U stays at the bottom.
  const struct {
    const char* kept;
    int kept_height;
    const char* added;
    RowOrder order;
    const char* expected;
    SymbolPoint size;
  } cases[] = {
      {"", 0, "AAAA >YYYY B C >Z", kDown, "AAAA@0,120 >YYYY@176,120 B@0,80 C@0,40 >Z@176,80", {176, 160}},
      {"", 0, "A >Y B C >Z", kUp, "A@0,40 >Y@160,40 B@0,80 C@0,120 >Z@160,80", {160, 160}},
      {"A@0,40 B@0,120", 160, "N", kDown, "A@0,40 B@0,120 N@0,80", {160, 160}},
      {"A@0,40 B@0,120", 160, "N M >Y", kDown, "A@0,40 B@0,120 N@0,160 M@0,80 >Y@160,160", {160, 200}},
      {"A@0,100 B@0,140", 180, "N M >Y", kUp, "A@0,100 B@0,140 N@0,60 M@0,180 >Y@160,60", {160, 220}},
      {"A@0,40 B@0,60", 80, "N M", kDown, "A@0,40 B@0,60 N@0,100 M@0,80", {160, 120}},
      {"A@0,40 T@80,120 U@40,0", 120, "N", kDown, "A@0,40 T@80,160 U@40,0 N@0,80", {160, 160}},
      {"A@0,40 B@0,40", 80, "N", kUp, "A@0,40 B@0,40 N@0,80", {160, 120}},
  };
  for (const auto& test : cases) {
    SymbolModel model = Stored(test.kept, test.kept_height);
    for (const ModelPin& pin : Pins(test.added)) model.pins.push_back(pin);
    LayoutPins(model, ComputePinPitch(model), test.order, "");
    EXPECT_EQ(Describe(model.pins, true), test.expected);
    EXPECT_EQ((SymbolPoint{model.width, model.height}), test.size) << test.expected;
  }
}

TEST(Layout, ALabelWidensAFreshSymbolByItsWholeLength) {
  // Each character adds 12 to a base of 104: 20 * 12 + 104 = 344. The stored text stops at 127
  // characters, yet the width for 200 counts them all: 200 * 12 + 104 = 2504.
  for (const auto& [length, width] : {std::pair{20, 344}, {127, 1628}, {200, 2504}}) {
    SymbolModel model{.pins = Pins("A")};
    LayoutPins(model, 40, RowOrder::TopDown, std::string(length, 'x'));
    EXPECT_EQ(model.width, width);
    EXPECT_EQ(model.label.value().at, (SymbolPoint{width / 2, 80}));
    EXPECT_EQ(model.label->text.size(), std::min(length, 127));
  }
}

TEST(Merge, MatchesPortsWithStoredPins) {
  enum Outcome { kStays, kChanged };
  // Stored pins keep their order, so reordered ports change nothing, but a new direction does. A
  // pin without a port becomes a placeholder with the lowest free number: with NC_0 among the
  // ports, A and B become NC_1 and NC_2. Single bits fold into a bus if they run from 0 without a
  // gap and no single bit is stored; one output makes the bus an output. "ABCDEFGHIJ[0:10]" has 16
  // characters and must match its stored form cut to 14.
  const struct {
    const char* stored;
    const char* ports;
    Outcome outcome;
    const char* expected;
    bool keep_placeholders = false;
  } cases[] = {
      {"A B G", "G A B", kStays, "A B G"},
      {"A B G", "A >B G", kChanged, "A >B G"},
      {"A B G", "A G E", kChanged, "A NC_0 G E"},
      {"A B NC_0", "NC_0", kChanged, "NC_1 NC_2 NC_0"},
      {"NC_0 B", "A", kChanged, "NC_1 NC_0 A"},
      {"A", "A A", kStays, "A"},
      {"A B", "A A", kChanged, "A NC_0"},
      {"A A", "A A", kStays, "A A"},
      // Numbered pins.
      {"D[3:0]", "D1 D0 D3 D2", kStays, "D[3:0]"},
      {"D[0:3]", "D2 D1 D0", kChanged, "D[0:2]"},
      {"D[3:0]", "D1 D2 D4", kChanged, "NC_0 D1 D2 D4"},
      {"D[3:0]", "D0 D1 D[3:0]", kChanged, "D[3:0] D0 D1"},
      // Ranges.
      {"D[3:0] D[7:4]", "D[3:0] D[7:4]", kStays, "D[3:0] D[7:4]"},
      {"D[3:0] D[7:4]", "D[9:8] D[3:0]", kChanged, "D[3:0] D[9:8]"},
      {"D[3:0]", "D[3:0] D[7:4]", kChanged, "D[3:0] D[7:4]"},
      {"D[3:1]", "D[W3-1:0]", kStays, "D[3:1]"},
      // Folds.
      {"", "X<1> A >X<2> X<0>", kChanged, "A >X[0:2]"},
      {"", "X<0> X<1> X<3>", kChanged, "X<0> X<1> X<3>"},
      {"X[0:1]", "X<0> X<1>", kStays, "X[0:1]"},
      {"X[0:3] Y", "X<0> X<3> X<2> X<1> Y", kStays, "X[0:3] Y"},
      {"X[0:1]", "X<0> >X<1>", kChanged, ">X[0:1]"},
      {"X[1:0]", "X<0> X<1>", kChanged, "X[0:1]"},
      {"X<0>", "X<0> X<1> X<2>", kChanged, "X<0> X<1> X<2>"},
      {"D", "D[3:0]", kChanged, "D[3:0]"},
      {"D[3:0]", "D", kChanged, "D"},
      {"D[3:0]", "D D[3:0]", kChanged, "D[3:0] D"},
      {"X", "X X<0> X<1>", kChanged, "X X[0:1]"},
      {"X X[0:1]", "X X<0> X<1>", kStays, "X X[0:1]"},
      // A grouped bus whose name is cut to the length of a pin name, or reads as another bus.
      {"ABCDEFGHIJ[0:1",
       "ABCDEFGHIJ<0> ABCDEFGHIJ<1> ABCDEFGHIJ<2> ABCDEFGHIJ<3> ABCDEFGHIJ<4> ABCDEFGHIJ<5> ABCDEFGHIJ<6> "
       "ABCDEFGHIJ<7> ABCDEFGHIJ<8> ABCDEFGHIJ<9> ABCDEFGHIJ<10>",
       kStays, "ABCDEFGHIJ[0:1"},
      {"[3:[2:2]", "[3:<2>", kStays, "[3:[2:2]"},
      // Placeholders that an earlier merge kept.
      {"A NC_0", "A", kStays, "A NC_0", true},
      {"A NC_0", "A", kChanged, "A NC_1"},
      {"NC_0 B", "A", kChanged, "NC_0 NC_1 A", true},
      {"A NC_1 B", "A C", kChanged, "A NC_1 NC_0 C", true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(platform::Format("%s <- %s", test.stored, test.ports));
    SymbolModel model = Stored(test.stored);
    Warnings warnings;
    const bool changed = MergeWithStoredSymbol(model, Pins(test.ports), warnings, test.keep_placeholders);
    EXPECT_EQ(Describe(model.pins), test.expected);
    EXPECT_EQ(changed, test.outcome == kChanged);
  }
}

TEST(Merge, ReportsDifferencesAndGivesNewPinsTheRemovedOnesTurn) {
  SymbolModel model = Stored("A B D[7:0]");
  Warnings warnings;
  MergeWithStoredSymbol(model, Pins("A D[15:0] E"), warnings, false);
  EXPECT_THAT(warnings, ElementsAre("Bus 'D[7:0]' renamed to 'D[15:0]'"));
  // D is matched under its new range, so it appears in the warnings and not here. The report comes
  // before the removal, which drops B from the model.
  EXPECT_THAT(ReportPinDifferences(model),
              ElementsAre("Different pin names:", "Removed pins:", "    B", "Added pins:", "    E"));
  RemoveUnmatchedPins(model);
  // E moves into the place that B leaves, ahead of the bus; while placeholders remain, new pins
  // stand at the end.
  EXPECT_EQ(Describe(model.pins), "A E D[15:0]");
}

}  // namespace
}  // namespace pexin::symbols
