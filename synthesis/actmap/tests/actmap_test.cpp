/*
 * Drives the ACTMAP adapter through the fixture, with a scripted actmapw.exe. The compile tests
 * compare the files the run writes, the program's arguments, the status lines and the errors; the
 * sheet tests work the controls and compare the stored keys. The design lies on D: while the
 * caller stands in C:, which keeps the place of the netlist apart from that of the log.
 */
#include "platform/path.h"
#include "synthesis/tests/fixture.h"

namespace pexin::synthesis {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::kProjectFile;
using testing::ReadFile;
using ::testing::StartsWith;
using testing::WriteFile;

class ActmapTest : public SynthesisTest {
 protected:
  ActmapTest() {
    SetDevice("ACTEL");
    // The compiler is entered for the single source and for the project, so that both Compile and
    // CompileProject end up in ACTMAP.
    for (const char* file : {kTopOptions, kProjectFile}) SetKeys(file, "current", {{"compiler", "ACTMAP"}});
  }
};

// The cases build on each other, as no keys are cleared in between: the third sets neither Compile
// nor MaxFanout and still gets chip and 4 from the second. Its 7, -1 and 3 lie outside their lists
// and give empty words.
TEST_F(ActmapTest, TheInitialisationFileFollowsTheFamilyAndTheOptions) {
  const struct {
    const char* family;
    std::vector<platform::IniEntry> options;
    std::string lines;
  } cases[] = {
      {"0",
       {},
       "fam:act1\nflatten:off\nmode:block\nmapstyle:speed\nstate:Compact\neffort:lo\nmaxfanout:16\n"},
      {"2",
       {{"Compile", "chip"}, {"Optimize", "2"}, {"Encode", "5"}, {"Effort", "0"}, {"MaxFanout", "4"}},
       "fam:act3\nflatten:off\nmode:chip\nmapstyle:noopt\nstate:User\neffort:hi\nmaxfanout:4\n"},
      {"5",
       {{"Optimize", "7"}, {"Encode", "-1"}, {"Effort", "3"}},
       "fam:3200DX\nflatten:off\nmode:chip\nmapstyle:\nstate:\neffort:\nmaxfanout:4\n"},
  };
  ScriptedTool("actmapw.exe").Writes("top.edn", "netlist");
  for (const auto& each : cases) {
    SetKeys(kProjectFile, "actel", {{"family", each.family}});
    SetKeys(kTopOptions, "ACTMAP", each.options);

    EXPECT_EQ(Compile().result, 1);
    EXPECT_EQ(ReadFile("D:\\w\\top.PAR"),
              Crlf("infile:D:\\w\\top.vhd\noutfile:top.edn\nlogfile:D:\\w\\top.log\n" + each.lines +
                   "ent:top\narch:rtl\n"));
    EXPECT_EQ(ReadFile("D:\\w\\top.bat"), "actmap function:vhdl initfile:D:\\w\\top.PAR top\r\n");
    EXPECT_EQ(TakeStatus(),
              "2 Compilation Started\n2 Compile files:\n2 D:\\w\\top.vhd\n"
              "2 Execute: actmapw.exe bfile:D:\\w\\top.bat\n2 Synthesis Successful\n");
  }
}

TEST_F(ActmapTest, AProjectIsABlockAndRunsInTheCallersDirectory) {
  // The dot in the name shows that extensions are appended: v1.2 becomes v1.2.edn, not v1.edn.
  SetKeys(kProjectFile, "project", {{"directory", "D:\\a b"}, {"name", "v1.2"}});
  SetSheets("VHDL", {kTopSource});
  platform::MakeDirectory("D:\\a b");
  ScriptedTool("actmapw.exe").Writes("v1.2.edn", "netlist");

  EXPECT_EQ(CompileProject().result, 1);
  EXPECT_THAT(ReadFile("D:\\a b\\v1.2.PAR"),
              HasSubstr(Crlf("outfile:v1.2.edn\nlogfile:D:\\a b\\v1.2.log\n")));
  // No mode is stored, so the run falls back to a macro, written as block, though the sheet would
  // show a chip.
  EXPECT_THAT(ReadFile("D:\\a b\\v1.2.PAR"), HasSubstr("mode:block"));
  EXPECT_THAT(ToolRuns().at(0).arguments, ElementsAre("bfile:D:\\a b\\v1.2.bat"));
  EXPECT_EQ(ToolRuns().at(0).directory, "C:\\");
}

TEST_F(ActmapTest, WithoutANewNetlistTheRunFails) {
  SetSheets("VHDL", {"top.vhd"});
  // An old netlist in the caller's directory must not count as the result of this run.
  WriteFile("C:\\demo.edn", "old");
  ScriptedTool("actmapw.exe").Writes("D:\\w\\demo.log", "COMPILING top.vhd\nERROR: VHP_105: line 12: bad\n");
  RunResult run = CompileProject();
  EXPECT_EQ(run.result, 3);
  EXPECT_EQ(run.errors(), "top.vhd 12 0:E105: bad\n");
  EXPECT_EQ(run.first_error, "");

  // Now the program writes nothing, while the first run has left its log behind; that error must
  // not be reported again.
  ScriptedTool("actmapw.exe");
  run = CompileProject();
  EXPECT_EQ(run.result, 3);
  EXPECT_EQ(run.errors(), "D:\\w\\top.vhd 0 0:E0:Synthesis Failed !\n");
}

// The netlist is looked for where the caller is, and the log beside the error file.
TEST_F(ActmapTest, TheNetlistAndThenTheLogDecideTheResult) {
  // The first row has this error in its log and succeeds all the same, because a new netlist is
  // enough.
  constexpr char kLogWithError[] = "COMPILING top.vhd\nERROR: VHP_105: line 12: bad\n";
  const std::string failed = "D:\\w\\top.vhd 0 0:E0:Synthesis Failed !\n";
  ExpectOutcomes("actmapw.exe", "top.edn", "D:\\w\\top.log",
                 {
                     {"new", kLogWithError, 1, "(none)"},
                     {nullptr, kLogWithError, 3, "top.vhd 12 0:E105: bad\n"},
                     {"", kLogWithError, 3, "top.vhd 12 0:E105: bad\n"},
                     {nullptr, "COMPILING top.vhd\nall is well\n", 3, failed},
                     {"", nullptr, 3, failed},
                 },
                 [&](const LeftBehind& each) {
                   EXPECT_THAT(TakeStatus(), HasSubstr(each.result == 1 ? "2 Synthesis Successful\n"
                                                                        : "0 Synthesis Failed !\n"));
                 });
}

TEST_F(ActmapTest, NothingStartsWithoutTheProgramOrItsBatchFile) {
  EXPECT_EQ(Compile().result, 3);
  EXPECT_EQ(TakeStatus(), "0 ACTMAP - 'actmapw.exe' not found\n");

  ScriptedTool("actmapw.exe");
  // A directory of that name keeps the batch file from being written.
  platform::MakeDirectory("D:\\w\\top.bat");
  EXPECT_EQ(Compile().result, 3);
  EXPECT_THAT(ToolRuns(), IsEmpty());
}

TEST_F(ActmapTest, TheSheetStoresWhatItShowsAndKeepsAnUnknownChoice) {
  SetKeys(kTopOptions, "ACTMAP", {{"Optimize", "7"}});
  const int32_t result = EditOptions([](SheetDriver& sheet) {
    EXPECT_EQ(sheet.Caption(), "ACTMAP Options");
    EXPECT_EQ(sheet.Controls(), "1026 1017* 1018 1021 1022 1119 1027 1028 1029* 1120=16");
    // 1028 is Medium on this page and Gray on the other; the click lands on the current page,
    // hence Effort=1 below.
    sheet.Click(1028);
    // 1 and 25 are out of range, so GoTo leaves page 250 in front; after 24 it gets through.
    for (const char* fanout : {"1", "25", "24"}) {
      EXPECT_EQ(sheet.CurrentPage(), 250);
      sheet.Type(1120, fanout);
      sheet.GoTo(251);
    }
    EXPECT_EQ(sheet.Controls(), "1121* 1048 1028 1122 1125 1055 1016=top 1061=rtl");
    sheet.Click(1125);
    sheet.Ok();
  });

  EXPECT_EQ(result, 1);
  // Optimize stays 7, since no button was marked for it and none was clicked.
  EXPECT_EQ(KeysOf(kTopOptions, "ACTMAP"),
            "Optimize=7\nCompile=macro\nMaxFanout=24\nEffort=1\nEncode=4\nEntity=top\nArchitecture=rtl\n");
  EXPECT_THAT(KeysOf(kTopOptions, "current"), StartsWith("compiler=ACTMAP\ntime="));
}

TEST_F(ActmapTest, AProjectShowsAsAChipAndCancelWritesNothing) {
  SetSheets("VHDL", {"top.vhd"});
  const std::string before = ReadFile(kProjectFile);
  EXPECT_EQ(
      EditOptions([](SheetDriver& sheet) { EXPECT_THAT(sheet.Controls(), StartsWith("1026 1017 1018* ")); }),
      0);
  EXPECT_EQ(ReadFile(kProjectFile), before);
}

}  // namespace
}  // namespace pexin::synthesis
