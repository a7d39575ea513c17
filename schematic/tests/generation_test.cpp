/*
 * Whole generations run here from netlist to saved sheet files, and the tests compare the decoded
 * sheets, the log by line kind and the closing message box. The fixture supplies the BUF symbol
 * and a lying A sheet. BIG, 1000 by 1000, is stored where a design has to spread, as each one then
 * fills a sheet of its own. Several tests generate more than once with the same document, so state
 * left by one run would show in the next.
 */
#include <fcntl.h>

#include <algorithm>

#include "platform/format.h"
#include "schematic/tests/generation_fixture.h"
#include "testing/folder_reads.h"

namespace pexin::schematic {
namespace {

using sheet::Connection;
using sheet::Point;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;
using Lines = std::vector<std::string>;

constexpr int kErrorLine = 2;
constexpr int kInformationLine = 4;
constexpr int kGlobalNetLine = 6;

// The name is an underscore, up to four letters of the netlist's name and the sheet number:
// counter.klr gives _coun001 and top.xnf gives _top001.
const std::string kFirstSheet = "C:\\PEXIN\\PROJECTS\\DEMO\\_coun001.sch";
const std::string kSecondSheet = "C:\\PEXIN\\PROJECTS\\DEMO\\_coun002.sch";
const std::string kErrorBox = std::string("ERROR: ") + kErrors;

netlist::BinaryNetlist TwoBuffers() {
  return MakeNetlist({"BUF", "BUF"}, {">IN 1.A", "1.Y 2.A", "<OUT 2.Y"});
}

// "port IN", "label N", ...
Lines NamedEnds(const sheet::Sheet& sheet) {
  Lines ends;
  for (const Connection& end : sheet.connections) {
    if (end.is_named()) ends.push_back((end.kind == Connection::Kind::Port ? "port " : "label ") + end.name);
  }
  return ends;
}

using GenerationTest = GenerationFixture;

TEST_F(GenerationTest, TwoBuffersBecomeOneWiredSheet) {
  Generate(TwoBuffers());

  EXPECT_TRUE(outcome_.succeeded) << Box();
  EXPECT_THAT(
      LogOfKind(kInformationLine),
      ElementsAre("Netdrw v.2.0.2.87 - Schematic generation", "Generation from netlist C:\\nets\\counter.klr",
                  "Sheet '" + kFirstSheet + "' created", "To view generated sheets, use File|Open",
                  kFirstSheet, kSuccess));
  EXPECT_EQ(platform::InfoOf(owner_.handle())->title, "_coun001.sch");
  ASSERT_EQ(outcome_.sheets.size(), 1U);
  const sheet::Sheet& sheet = outcome_.sheets[0];
  EXPECT_EQ((Point{sheet.width, sheet.height}), (Point{2200, 1700}));
  Lines things;
  for (const sheet::Instance& one : sheet.instances)
    things.push_back(platform::Format("%s %d,%d", one.name, one.at.x, one.at.y));
  for (const Connection& end : sheet.connections) {
    if (end.is_named())
      things.push_back(
          platform::Format("%s %d way %d turn %d", end.name, end.at.x, end.direction, end.orientation));
  }
  // The order counts as well as the places: a change in placement or in the order of writing fails
  // here.
  EXPECT_THAT(things,
              ElementsAre("U2 860,800", "U1 1080,800", "IN 100 way 1 turn 0", "OUT 2080 way 2 turn 1"));
  EXPECT_THAT(CheckSheets(TwoBuffers(), models_, outcome_, Demand::kWhole), IsEmpty());
}

TEST_F(GenerationTest, ANetOnTwoSheetsNeedsAName) {
  StoreBuffer("BIG", 1000);
  // The first name of a net is used on both sheets, and a port's name is put in capitals: "<out"
  // becomes OUT, and ">more" is not drawn. Without a name the two sheets cannot be joined, which
  // is an error, while for gsr it is only noted and the generation still succeeds.
  const struct {
    std::string net;
    Lines ends;  // On each sheet.
    Lines errors;
    Lines excused;
  } kCases[] = {
      {"N 1.Y 2.A", {"label N"}},
      {"N 1.Y other 2.A", {"label N"}},
      {"<out 1.Y 2.A >more", {"port OUT"}},
      {"1.Y 2.A", {}, {"Cannot wire 'U1[2]' with 'U2[1]'", kErrors}},
      {"gsr 1.Y 2.A", {}, {}, {"'U1[2]' with 'U2[1]' not wired intentionally"}},
  };
  for (const auto& expected : kCases) {
    SCOPED_TRACE(expected.net);
    Generate(MakeNetlist({"BIG", "BIG"}, {expected.net}));
    ASSERT_EQ(outcome_.sheets.size(), 2U);
    for (const sheet::Sheet& sheet : outcome_.sheets) EXPECT_EQ(NamedEnds(sheet), expected.ends);
    // The closing message is an error line itself, so a failed case lists kErrors after its own
    // error.
    EXPECT_EQ(LogOfKind(kErrorLine), expected.errors);
    EXPECT_EQ(LogOfKind(kGlobalNetLine), expected.excused);
    EXPECT_EQ(outcome_.succeeded, expected.errors.empty());
  }
}

TEST_F(GenerationTest, WirelessEndsAreOnePortAndLabels) {
  SetOptions(/*wireless=*/true);
  // The first end of a signal with a direction is drawn as a port and the next as a label. An
  // unnamed net gets a made-up label, here _L1, and an internal signal such as low keeps its small
  // letters.
  Generate(MakeNetlist({"BUF", "BUF", "BUF"}, {">in 1.A 2.A", "1.Y 3.A", "low 2.Y"}));
  EXPECT_THAT(NamedEnds(outcome_.sheets.at(0)),
              ElementsAre("port IN", "label IN", "label _L1", "label _L1", "label low"));
}

TEST_F(GenerationTest, EverySizeHasItsFormat) {
  const Point kLying[] = {{2200, 1700}, {3400, 2200}, {4400, 3400}, {6800, 4400}, {8800, 6800}};
  for (int item = 0; item < 10; ++item) {
    // Items 0 to 4 and 5 to 9 go through the same five sizes. Since five is odd, each size is
    // tried both ways: item 0 lies and item 5 stands.
    const bool landscape = item % 2 == 0;
    SetOptions(/*wireless=*/true, item, landscape);
    Generate(TwoBuffers());
    const Point size = kLying[item % 5];
    EXPECT_EQ((Point{outcome_.sheets.at(0).width, outcome_.sheets[0].height}),
              (landscape ? size : Point{size.y, size.x}));
  }
}

TEST_F(GenerationTest, SheetsSavedAmongManyFilesReadTheirFolderOnce) {
  StoreBuffer("BIG", 1000);
  const std::string folder = testing::HostPath(testing::kProjectDirectory);
  // With this many files, looking through the folder again for each sheet's name would be slow.
  // Four sheets are saved, and one reading must serve them all.
  for (int i = 0; i < 2000; ++i) {
    ASSERT_TRUE(
        platform::Descriptor(creat(platform::Format("%s/other%d.sch", folder, i).c_str(), 0600)).valid());
  }
  Generate(MakeNetlist({"BIG", "BIG", "BIG", "BIG"}, {}));
  EXPECT_EQ(saved_paths_.size(), 4U);
  EXPECT_EQ(testing::FolderReads(folder), 1);
}

TEST_F(GenerationTest, ASheetThatIsNotSavedIsAnErrorAndNotListed) {
  StoreBuffer("BIG", 1000);
  const netlist::BinaryNetlist unconnected = MakeNetlist({"BIG", "BIG"}, {});
  // A directory in the place of the first file makes its saving fail. The second sheet must still
  // be saved and listed.
  ASSERT_TRUE(platform::MakeDirectory(kFirstSheet));
  Generate(unconnected);
  EXPECT_EQ(Box(), kErrorBox);
  EXPECT_THAT(LogOfKind(kInformationLine), Not(Contains(HasSubstr("_coun001"))));
  EXPECT_THAT(LogOfKind(kInformationLine), Contains(kSecondSheet));

  // Now neither sheet may be saved, so the listener is not called.
  document_.read_only = 1;
  Generate(unconnected);
  EXPECT_EQ(Box(), kErrorBox);
  EXPECT_THAT(saved_paths_, IsEmpty());
}

TEST_F(GenerationTest, ASheetTooLargeForTheDocumentIsNotSaved) {
  // Each stub takes 19 bytes, and the document has 32,767 for them.
  for (const int stubs : {1724, 1725}) {
    // Pins are taken as 1.A, 1.Y, 2.A and so on; the 1725th is 863.A, hence 863 buffers. 1724
    // stubs take 32,756 bytes and fit, while 1725 would take 32,775. The largest size keeps them
    // all on one sheet, without which the limit would not be reached.
    std::string net = "N";
    for (int i = 0; i < stubs; ++i) net += platform::Format(" %d.%c", i / 2 + 1, "AY"[i % 2]);
    SetOptions(/*wireless=*/true, kFirstInchSize + 4);
    Generate(MakeNetlist(Lines(863, "BUF"), {net}));
    const bool fits = stubs == 1724;
    EXPECT_EQ(saved_paths_.size(), fits ? 1U : 0U);
    EXPECT_EQ(LogOfKind(1), fits ? Lines{} : Lines{"Memory allocation error"});
    EXPECT_EQ(outcome_.succeeded, fits);
  }
}

TEST_F(GenerationTest, AttributesStopAtTheFirstThatDoesNotFit) {
  // With four of these, a fifth of 594 characters is kept and one of 595 is not; "z" is then
  // dropped as well, though it is short. The total length alone does not decide: in the last case
  // "z" is lost after 7,497 characters, while 8,090 were kept above. Apart from length, at most
  // 320 attributes are kept.
  const std::string kLong(1874, 'x');
  const struct {
    Lines attributes;
    size_t kept;
  } kCases[] = {
      {{"LOC=P\"1\xe9", "INIT=0"}, 2},
      {Lines(321, "a"), 320},
      {{kLong, kLong, kLong, kLong, std::string(594, 'y'), "z"}, 5},
      {{kLong, kLong, kLong, kLong, std::string(595, 'y'), "z"}, 4},
      {{kLong, kLong, kLong, kLong + 'x', "z"}, 4},
  };
  netlist::BinaryNetlist netlist = MakeNetlist({"BUF"}, {});
  for (const auto& [attributes, kept] : kCases) {
    netlist.components[0].attributes = attributes;
    Generate(netlist);
    EXPECT_THAT(outcome_.sheets.at(0).instances.at(0).attributes, ElementsAreArray(attributes.data(), kept));
  }
}

TEST_F(GenerationTest, AFailedGenerationLeavesTheNextUnaffected) {
  Generate(TwoBuffers());
  const std::string bytes = testing::ReadFile(kFirstSheet);
  const Lines log = outcome_.log;

  StoreBuffer("HUGE", 3000);
  Generate(MakeNetlist({"BUF", "HUGE"}, {"1.Y 2.A"}));
  EXPECT_EQ(Box(), "ERROR: Placement error - symbol HUGE too big");

  // Otherwise the file of the first run could pass the comparison below.
  ASSERT_TRUE(platform::RemoveFile(kFirstSheet));
  Generate(TwoBuffers());
  EXPECT_EQ(testing::ReadFile(kFirstSheet), bytes);
  EXPECT_EQ(outcome_.log, log);
}

TEST_F(GenerationTest, OtherNetlistsAreConvertedIntoTheProjectDirectoryFirst) {
  testing::WriteFile(
      "D:\\work\\top.xnf",
      "LCANET, 5\nSYM, U1, BUF\nPIN, A, I, IN\nPIN, Y, O, OUT\nEND\nEXT, IN, I\nEXT, OUT, O\nEOF\n");
  // The sheet is named after the chosen file but lands in the project directory, not in D:\work.
  GenerateFrom("D:\\work\\top.xnf", NetlistKind::Xnf);
  EXPECT_TRUE(outcome_.succeeded) << Box();
  EXPECT_THAT(outcome_.log, Contains("Netlist 'D:\\work\\top.xnf' conversion"));
  EXPECT_THAT(saved_paths_, ElementsAre("C:\\PEXIN\\PROJECTS\\DEMO\\_top001.sch"));
  EXPECT_THAT(NamedEnds(outcome_.sheets.at(0)), UnorderedElementsAre("port IN", "port OUT"));

  // The binary netlist of the run before is not drawn in its place.
  testing::WriteFile("D:\\work\\top.edf", "(edif");
  // Both files are called top, so the netlist converted from the XNF file could be picked up here.
  // The failure must end the run before anything is drawn.
  GenerateFrom("D:\\work\\top.edf", NetlistKind::Edif);
  EXPECT_EQ(Box(), "ERROR: Cannot open D:\\work\\top.edf file");
  EXPECT_THAT(saved_paths_, IsEmpty());
}

}  // namespace
}  // namespace pexin::schematic
