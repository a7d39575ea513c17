// The sheet writer on wires laid by hand, which the router makes only by accident.
#include "platform/format.h"
#include "platform/ini.h"
#include "schematic/layout/placement.h"
#include "schematic/reader/netlist_reader.h"
#include "schematic/tests/generation_fixture.h"
#include "schematic/tests/model_builder.h"
#include "schematic/writer/sheet_description.h"
#include "schematic/writer/sheet_writer.h"
#include "shared/sheet_tables.h"

namespace pexin::schematic {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Kind = sheet::Connection::Kind;

// U1 has its pins at (50, 42) and (54, 42), U2 at (39, 42) and (43, 42).
class WriterTest : public GenerationFixture {
 protected:
  // Goes through the real encoder, reader and placer, so that only the wires are left for a test
  // to supply with Link.
  WriterTest() {
    const auto bytes = netlist::Encode(MakeNetlist({"BUF", "BUF"}, {"1.A 2.Y", "1.Y 2.A"}));
    testing::WriteFile(kNetlistPath, platform::AsText(bytes.value()));
    ReadNetlist(run_, 0, kNetlistPath);
    Placer(run_).PlaceSheet(sheet_);
  }

  void Link(int net, int node, std::vector<Cell> points) {
    run_.model.nets[net].nodes[node].link = run_.model.AddPointList(PointList::Kind::Wire, std::move(points));
  }
  bool Write() { return WriteSheet(run_, sheet_, 0, kNetlistPath, document_); }

  RecordingFrontend frontend_;
  // Members are built in this order: run_ needs frontend_, and sheet_ refers into the model of
  // run_.
  Generation run_{frontend_, kWiredA};
  SheetRecord& sheet_ = run_.model.AddSheet();
};

// The second list meets the first at (47, 42) and then runs along it to (48, 42). Cutting there
// leaves three wires: one to each pin and one to the free end at (45, 30).
TEST_F(WriterTest, ListsThatMeetAreCutIntoWiresAtAJunction) {
  Link(0, 0, {{50, 42}, {43, 42}});
  Link(0, 1, {{45, 30}, {47, 30}, {47, 30}, {47, 42}, {48, 42}});
  ASSERT_TRUE(Write());

  const SheetData& data = *editor::DataOf(document_);
  std::vector<std::string> records;
  for (const SheetConnection& end : editor::RecordsOf<SheetConnection>(data.connections)) {
    records.push_back(platform::Format("%04x %d %d", +end.flags, +end.a, +end.b));
  }
  // U2 stands further left and is instance 0, so "1 0" is pin A of U1 and "0 1" is pin Y of U2.
  // The other two are places, with x = (column + 4) * 20 and y = row * 20: the junction at (47,
  // 42) becomes (1020, 840).
  EXPECT_THAT(records, ElementsAre("0000 1 0", "0000 0 1", "0006 980 600", "3005 1020 840"));
  EXPECT_EQ(+data.wires.used, 23 + 19 + 23);
  EXPECT_EQ(+editor::RecordsOf<SheetNetRecord>(data.nets)[0].wire_count, 3);
  EXPECT_EQ(outcome_.sheets.at(0).connections.at(2).name, "_L0");
}

// The list starts at U1's pin of net 0 and ends at (54, 42), the pin of net 1. That end must
// become a label, or the sheet would join the two nets.
TEST_F(WriterTest, AWireThatEndsOnAnotherNetsPinIsNotConnectedToIt) {
  Link(0, 0, {{50, 42}, {49, 42}, {49, 38}, {55, 38}, {55, 42}, {54, 42}});
  ASSERT_TRUE(Write());
  EXPECT_EQ(outcome_.sheets.at(0).connections.at(0).kind, Kind::Pin);
  EXPECT_EQ(outcome_.sheets[0].connections.at(1).kind, Kind::Label);
  EXPECT_THAT(run_.model.nets[0].pieces.at(0).nodes, ElementsAre(0));
}

TEST_F(WriterTest, AWireHasAtMost256Points) {
  std::vector<Cell> stairs;
  // Every step turns a corner, (0, 100), (1, 100), (1, 101), (2, 101), so no point lies on a
  // straight run between its neighbours.
  for (int i = 0; i < 257; ++i) stairs.push_back({(i + 1) / 2, 100 + i / 2});
  Link(0, 0, stairs);
  EXPECT_FALSE(Write());
  EXPECT_THAT(frontend_.log, ElementsAre("1: Memory allocation error"));
  EXPECT_THAT(saved_paths_, IsEmpty());

  // Link took a copy, so the same stairs can be shortened by one point to reach the limit exactly.
  stairs.pop_back();
  Link(0, 0, stairs);
  ASSERT_TRUE(Write());
  EXPECT_EQ(outcome_.sheets.at(0).nets.at(0).wires.at(0).points.size(), 256U);
}

TEST_F(WriterTest, NamesAndFormatsBeyondTheUsual) {
  EXPECT_EQ(SheetFileName("c:\\my.nets\\alu.klr", 12), "_alu012.sch");
  EXPECT_EQ(SheetFileName("alu.klr", 1000), "_shee1000.sch");
  // Four characters, not four bytes.
  EXPECT_EQ(SheetFileName("c:\\数字.edf", 1), "_数字001.sch");
  EXPECT_EQ(SheetFileName("c:\\étésé.edf", 2), "_étés002.sch");
  EXPECT_EQ(SheetFormatCode(1700, 2000), 6);
  EXPECT_EQ(SheetFormatCode(2000, 1600), 15);
  EXPECT_EQ(SheetFormatCode(9000, 100), 20);
}

TEST_F(WriterTest, TheDescriptionFileShowsSlotsRegionsAndGrid) {
  // The stale key must be gone afterwards, which shows that the section is replaced and not added
  // to.
  platform::WriteIni(testing::kProjectFile, "GenSC", "Sheet9", "old");
  RegionGraph graph(run_, sheet_);
  WriteSheetDescription(run_, sheet_, graph);

  EXPECT_THAT(platform::ReadIniKeys(testing::kProjectFile, "GenSC"), ElementsAre("Sheet1"));
  const std::string path = platform::ReadIni(testing::kProjectFile, "GenSC", "Sheet1", "");
  EXPECT_EQ(path, std::string(testing::kProjectDirectory) + "Sheet1.sht");
  EXPECT_EQ(platform::ReadIni(path, "Sheet", "SymNr"), "2");
  EXPECT_EQ(platform::ReadIni(path, "Chip1", "Ref Name"), "U1");
  // The region fills the gap between the chips: U2 ends at column 43 and U1 begins at 50, which
  // leaves 44 to 49.
  EXPECT_EQ(platform::ReadIni(path, "Chip1", "reg0-0"), "44 40 49 44");
  const std::string text = platform::ReadFileText(path).value_or("");
  EXPECT_THAT(text, HasSubstr("\n...XX....\n"));
  // After the row number, two zeros and 37 blanks fill columns 0 to 38. U2 then covers 39 to 43,
  // six blanks 44 to 49, and U1 50 to 54.
  EXPECT_THAT(text, HasSubstr("\n 4400" + std::string(37, ' ') + "U2XXX      U1XXX "));

  // The file exists from the first call, so write protection makes the second one fail, and the
  // message must name its path.
  ASSERT_TRUE(platform::SetReadOnly(path, true));
  EXPECT_THROW(WriteSheetDescription(run_, sheet_, graph), GenerationAborted);
  EXPECT_THAT(frontend_.boxes, ElementsAre("Cannot create file " + path));
}

}  // namespace
}  // namespace pexin::schematic
