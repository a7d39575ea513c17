/*
 * Runs Synplify compiles and option sheets against a scripted tool and compares the files that
 * result. The compile tests set option keys and a device, then check the .prs script, the result
 * code and the error list made from the .srr report. The sheet tests drive the dialog by control
 * ids and read the stored keys back. Both kinds start from the fixture's project, with Synplicity
 * chosen as the compiler.
 */
#include "platform/format.h"
#include "synthesis/logs/converters.h"
#include "synthesis/tests/fixture.h"

namespace pexin::synthesis {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;
using testing::kProjectFile;
using testing::ReadFile;
using ::testing::StartsWith;
using testing::WriteFile;

constexpr char kScript[] = "D:\\w\\top.prs";
constexpr char kReport[] = "D:\\w\\top.srr";
constexpr char kWarning[] = "@W:\"D:\\w\\t.vhd\":7:3:7:9|x\n";

class SynplifyTest : public SynthesisTest {
 protected:
  SynplifyTest() {
    // The choice is stored for the single source and for the project, because Compile and
    // CompileProject are both used below.
    for (const char* file : {kTopOptions, kProjectFile})
      SetKeys(file, "current", {{"compiler", "Synplicity"}});
  }
};

// The rows cover the five device kinds. Part, package and grade are blank for LUCENT and ACTEL
// although their keys are set or a family is given, since only the XILINX5 to XILINX7 types read
// them. For XC9500 the key 9536 has nothing behind the number, so they are blank there too.
TEST_F(SynplifyTest, TheScriptFollowsTheDeviceAndTheSettings) {
  const struct {
    const char* type;
    const char* family;
    const char* part;
    std::string statements;
  } cases[] = {
      {"XILINX6", "XC4000E", "4005EPC84-3",
       "xnf;\npart XC4005E;\npackage PC84;\ngrade -3;\n\nblockmode 1;\nautosm 1;\nmaxfan 6;\nforcegsr "
       "0;\nareadelay 100;\n"},
      {"XILINX5", "XC3000", "3020PC68",
       "xnf;\npart XC3020;\npackage PC68;\ngrade ;\n\nblockmode 1;\nautosm 1;\nmaxfan 6;\nuserstpin "
       "0;\nforcegsr 1;\n"},
      {"XILINX7", "XC9500", "9536",
       "xnf;\npart ;\npackage ;\ngrade ;\n\nblockmode 1;\nautosm 1;\nmaxfan 6;\n"},
      {"LUCENT", "XC4000E", "4005EPC84-3",
       "xnf;\npart ;\npackage ;\ngrade ;\n\nblockmode 1;\nautosm 1;\nareadelay 100;\n"},
      {"ACTEL", "XC3000", "",
       ";\npart ;\npackage ;\ngrade ;\n\nblockmode 1;\nautosm 1;\nforcegsr 0;\nareadelay 100;\nmaxfan 6;\n"},
  };
  // The values are odd on purpose. "true" and "1" count as on, "maybe" as off, 150 is cut to 100
  // and 2 raised to 6. On the XC3000 the line "forcegsr 1" must therefore come from
  // ForceResetPinUsage, as ForceGSRUsage is off.
  SetKeys(kTopOptions, "Synplify",
          {{"UseSymbolicFSMCompiler", "true"},
           {"ForceGSRUsage", "maybe"},
           {"ForceResetPinUsage", "1"},
           {"Percent", "150"},
           {"FanoutLimit", "2"}});
  // An empty report is enough for result 1; without a report the run would give 3.
  ScriptedTool("Synplify.exe").Writes(kReport, "");
  for (const auto& each : cases) {
    SetDevice(each.type, each.family, each.part);
    EXPECT_EQ(Compile().result, 1);
    EXPECT_EQ(ReadFile(kScript), Crlf("resultfile \"D:\\w\\top.XNF\" " + each.statements +
                                      "\n\nsourcefile \"D:\\w\\top.vhd\" vhdl work;\n"));
  }
}

// Uses lists far longer than a small fixed buffer would hold, and a project name with a blank and
// a dot, which must not be mistaken for an extension.
TEST_F(SynplifyTest, LibrariesComeWholeAndOnlyForVhdl) {
  std::string files;
  std::string statements;
  for (int index = 0; index < 100; ++index) {
    // A tab and a blank end each name, so the separators also trail behind the last one; they must
    // not yield an empty file name.
    files += platform::Format("D:\\lib\\%d.vhd\t ", index);
    statements += platform::Format("sourcefile \"D:\\lib\\%d.vhd\" vhdl big;\n", index);
  }
  SetKeys(kProjectFile, "VHDLFiles", {{"big", files}, {"a", "a.vhd"}});
  SetKeys(kProjectFile, "project", {{"name", "v 1.2"}});
  // This entry replaces the plain Synplify.exe, and its path with a blank must still start the
  // tool.
  SetKeys(testing::kProductIni, "Extensions", {{"Synplify", "C:\\My Tools\\syn.exe"}});
  ScriptedTool("C:\\My Tools\\syn.exe").Writes("D:\\w\\v 1.2.srr", "");

  SetSheets("VHDL", {"top.vhd"});
  EXPECT_EQ(CompileProject().result, 1);
  // The script path reaches the tool as one argument in spite of its blank.
  EXPECT_THAT(ToolRuns().at(0).arguments, ElementsAre("D:\\w\\v 1.2.prs"));
  // These are the defaults, as no "Synplify" keys are set. A project has blockmode 0 where a
  // single source had 1. Libraries come in the order of their keys, big before a, and ahead of the
  // design's own sources.
  EXPECT_THAT(
      ReadFile("D:\\w\\v 1.2.prs"),
      EndsWith(Crlf("blockmode 0;\nautosm 0;\nmaxfan 16;\nforcegsr 0;\nareadelay 0;\n\n" + statements +
                    "sourcefile \"a.vhd\" vhdl a;\n\nsourcefile \"D:\\w\\top.vhd\" vhdl work;\n")));

  // The library keys are still in the project file, but none of them reaches the Verilog script.
  SetSheets("Verilog", {"a.v", "b.v"});
  EXPECT_EQ(CompileProject().result, 1);
  EXPECT_THAT(ReadFile("D:\\w\\v 1.2.prs"),
              EndsWith(Crlf("areadelay 0;\n\nsourcefile \"D:\\w\\a.v\" verilog work;\nsourcefile "
                            "\"D:\\w\\b.v\" verilog work;\n")));

  // ABEL is not among the languages that IsSynplifyConfigured accepts. The run answers 5, as a
  // cancelled one does.
  SetSheets("ABEL", {"a.abl"});
  EXPECT_EQ(CompileProject().result, 5);
}

// In the first report the note is skipped and the other lines are each malformed: no bar, an open
// quote, a missing column, a leading blank, a bare @. None of them counts, so the result is 1. The
// second shows that a lower-case letter, a code before the file name and a further bar in the text
// are accepted. In the third, empty numbers become 0, a text of 2000 characters stays whole, and
// the error outweighs the later warning.
TEST_F(SynplifyTest, TheReportDecides) {
  const std::string long_text(2000, 'x');
  const struct {
    std::string report;
    int32_t result;
    std::string errors;
  } cases[] = {
      {"@N:\"a.vhd\":1:1|note\n@E:\"a.vhd\":1:1 no bar\n@E:\"a.vhd:1:1|x\n@E:\"a.vhd\":1|x\n "
       "@E:\"a.vhd\":1:1|x\n@\n",
       1, ""},
      {"@w: CL1 :\"a b.vhd\":2:10|one | two", 2, "a b.vhd 2 10:w:one | two\n"},
      {"@e:\"a.vhd\":1:2|" + long_text + "\r\n@W:\"b.vhd\"::|\r\n", 3,
       "a.vhd 1 2:e:" + long_text + "\nb.vhd 0 0:W:\n"},
  };
  for (const auto& each : cases) {
    ScriptedTool("Synplify.exe").Writes(kReport, each.report);
    const RunResult run = Compile();
    EXPECT_EQ(run.result, each.result) << each.report;
    EXPECT_EQ(run.errors(), each.errors);
  }
}

// The first run leaves a report with a warning on disk. If it were still there for the second run,
// that run would answer 2 again instead of 3.
TEST_F(SynplifyTest, AToolThatWritesNothingDoesNotInheritTheLastVerdict) {
  ScriptedTool("Synplify.exe").Writes(kReport, kWarning);
  RunResult run = Compile();
  EXPECT_EQ(run.result, 2);
  EXPECT_EQ(run.errors(), "D:\\w\\t.vhd 7 3:W:x\n");

  ScriptedTool("Synplify.exe");
  run = Compile();
  EXPECT_EQ(run.result, 3);
  // Empty, not "(none)": the error file exists but has no lines.
  EXPECT_EQ(run.errors(), "");
}

TEST_F(SynplifyTest, FilesThatCannotBeReplacedFailTheRun) {
  ScriptedTool("Synplify.exe");
  for (const char* file : {kScript, kReport}) {
    WriteFile(file, "old");
    platform::SetReadOnly(file, true);
    // Either file alone must stop the run, before the tool starts. The flag is cleared after each
    // round so that the script can be written when the report's turn comes.
    EXPECT_EQ(Compile().result, 3) << file;
    platform::SetReadOnly(file, false);
  }
  EXPECT_THAT(ToolRuns(), IsEmpty());
  // The report is readable here; it is the output directory that does not exist.
  EXPECT_EQ(ConvertSynplifyReport(kReport, "D:\\missing\\top.ER"), ToolResult::kFailure);
}

// With no source line to blame, the entry carries the design's name top and the position 0 0.
TEST_F(SynplifyTest, ABreakIsRecordedUnderTheDesignsName) {
  ScriptedTool("Synplify.exe").PressesCancel();
  const RunResult run = Compile();
  EXPECT_EQ(run.result, 5);
  EXPECT_EQ(run.errors(), "top 0 0:W0:User break !\n");
}

// The last row has a family but no type, and gets the page for unknown devices: XC3000 means
// nothing without a Xilinx type.
TEST_F(SynplifyTest, TheDeviceChoosesTheGeneralPageAndOkClearsTheSwitchesThatItLacks) {
  const struct {
    const char* type;
    const char* family;
    int page;
    // What follows the five controls common to these pages. A star marks one that is switched on,
    // and = precedes the text of an edit.
    std::string controls;
    // ForceGSRUsage, UseDedicatedResetPin and ForceResetPinUsage after OK, in that order.
    const char* switches;
  } cases[] = {
      {"XILINX6", "XC4000E", 258, " 1131* 1137=20 1136 1134=30 1135", "YES NO NO"},
      {"XILINX5", "XC3000", 259, " 1132* 1133* 1014=20 1136", "NO YES YES"},
      {"XILINX7", "XC9500", 260, "", "NO NO NO"},
      {"LUCENT", "", 261, " 1137=20 1136 1134=30 1135", "NO NO NO"},
      {"", "XC3000", 258, " 1131* 1137=20 1136 1134=30 1135", "YES NO NO"},
  };
  const auto stored = [](const char* key) { return platform::ReadIni(kTopOptions, "Synplify", key, ""); };
  for (const auto& each : cases) {
    SetDevice(each.type, each.family);
    // Set anew in each round, because OK in the round before has cleared some of the switches.
    SetKeys(kTopOptions, "Synplify",
            {{"ForceGSRUsage", "YES"},
             {"UseDedicatedResetPin", "YES"},
             {"ForceResetPinUsage", "YES"},
             {"Percent", "30"},
             {"FanoutLimit", "20"}});
    EditOptions([&](SheetDriver& sheet) {
      EXPECT_THAT(sheet.Pages(), ElementsAre(each.page, 262));
      EXPECT_EQ(sheet.Controls(), "1026 1024 1017* 1018 1129" + each.controls);
      sheet.Ok();
    });
    EXPECT_EQ(
        stored("ForceGSRUsage") + " " + stored("UseDedicatedResetPin") + " " + stored("ForceResetPinUsage"),
        each.switches);
    // Unlike the switches, the numbers outlast a page that does not show them, such as 260.
    EXPECT_EQ(stored("Percent") + " " + stored("FanoutLimit"), "30 20");
  }
}

// Walks through one editing session: a changed compile mode and switch, a rejected number, a step,
// a new library and its files.
TEST_F(SynplifyTest, TheSheetStoresSettingsAndLibrariesAndAnswersZero) {
  const std::string long_list = std::string(600, 'a') + ".vhd b.vhd";
  // The long list has to come back uncut, while the library without files disappears on saving.
  SetKeys(kTopOptions, "VHDLFiles", {{"big", long_list}, {"empty", ""}});
  user_.file_choices = {{{"D:\\w\\x.vhd", "D:\\w\\y.vhd"}}};
  const int32_t result = EditOptions([](SheetDriver& sheet) {
    EXPECT_EQ(sheet.Caption(), "Synplicity Options");
    EXPECT_EQ(sheet.Text(1024), "Part: XC4005EPC84-3");
    for (const int id : {1018, 1129}) sheet.Click(id);
    // Above the limit of 100, so Percent keeps its former 0. The step below takes the default
    // fanout of 16 to 17.
    sheet.Type(1134, "101");
    sheet.Step(1136, 1);
    sheet.GoTo(262);
    sheet.Click(1089);
    sheet.Type(1126, "mine");
    // Leaving the page and returning must keep the new library and its selection, since the files
    // chosen next go to "mine".
    sheet.GoTo(258);
    sheet.GoTo(262);
    sheet.Click(1084);
    sheet.Ok();
  });

  EXPECT_EQ(result, 0);
  EXPECT_EQ(KeysOf(kTopOptions, "Synplify"),
            "Compile=chip\nUseSymbolicFSMCompiler=YES\nForceGSRUsage=NO\nUseDedicatedResetPin=NO\n"
            "ForceResetPinUsage=NO\nPercent=0\nFanoutLimit=17\n");
  EXPECT_EQ(KeysOf(kTopOptions, "VHDLFiles"), "big=" + long_list + "\nmine=D:\\w\\x.vhd D:\\w\\y.vhd\n");
  EXPECT_EQ(user_.file_requests.at(0).initial_directory, "D:\\w\\");
  EXPECT_THAT(KeysOf(kTopOptions, "current"), StartsWith("compiler=Synplicity\ntime="));
}

// Starts with an empty library for the page to fill, then compiles, so the names pass through the
// options file and on into the script. A list split at every blank would break "D:\a b\x.vhd" in
// two.
TEST_F(SynplifyTest, LibraryFilesWithBlanksInTheirPathsStayWhole) {
  SetKeys(kTopOptions, "VHDLFiles", {{"mine", ""}});
  user_.file_choices = {{{"D:\\a b\\x.vhd", "D:\\y.vhd", "D:\\z 2.vhd"}}};
  EditOptions([](SheetDriver& sheet) {
    sheet.GoTo(262);
    sheet.Click(1084);
    sheet.Ok();
  });
  ScriptedTool("Synplify.exe");
  Compile();
  EXPECT_THAT(ReadFile(kScript), ::testing::HasSubstr(Crlf("\n\nsourcefile \"D:\\a b\\x.vhd\" vhdl mine;\n"
                                                           "sourcefile \"D:\\y.vhd\" vhdl mine;\n"
                                                           "sourcefile \"D:\\z 2.vhd\" vhdl mine;\n\n")));
}

TEST_F(SynplifyTest, VerilogHasNoLibraryPageAndCancelWritesNothing) {
  const std::string before = ReadFile(kTopOptions);
  EditOptions(
      [](SheetDriver& sheet) {
        EXPECT_THAT(sheet.Pages(), ElementsAre(258));
        // The sheet closes without Ok, so this click must leave no trace, not even a time stamp in
        // the options file.
        sheet.Click(1129);
      },
      "D:\\w\\top.v");
  EXPECT_EQ(ReadFile(kTopOptions), before);
}

}  // namespace
}  // namespace pexin::synthesis
