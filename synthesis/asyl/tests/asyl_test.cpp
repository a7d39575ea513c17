/*
 * Drives the ASYL adapter through the fixture, with a scripted gasyl.exe. The compile tests follow
 * a design from its options to the script, the list of sources and the arguments, and then to the
 * result, which a message in the log or the lack of a netlist turns into a failure. The sheet
 * tests work the controls and compare the stored keys. Result 1 is success and 3 failure; a sheet
 * left without Ok gives 0.
 */
#include "platform/path.h"
#include "platform/system.h"
#include "synthesis/asyl/adapter.h"
#include "synthesis/tests/fixture.h"

namespace pexin::synthesis {
namespace {

using platform::FileExists;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::kProjectFile;
using testing::ReadFile;
using ::testing::StartsWith;
using testing::WriteFile;

class AsylTest : public SynthesisTest {
 protected:
  AsylTest() {
    // Both files name the compiler, one for a single source and one for a project.
    for (const char* file : {kTopOptions, kProjectFile})
      SetKeys(file, "current", {{"compiler", "ASYL+ (IST)"}});
    // The semicolon at the end must not reach the program, as the expected arguments show.
    platform::SetEnvironmentVariable("ASYLDIR", "C:\\My Tools;");
  }
};

// The first case shows the defaults, where no -c is passed. The second stores none in lower case,
// which differs from NONE and is passed on; its xc4000 is used on a 3000 device, since only the
// sheet checks the name. In the third, low is not LOW and gives level 3, and XC5200 takes the 4000
// switches.
TEST_F(AsylTest, TheScriptFollowsTheFamilyAndTheOptions) {
  const struct {
    const char* family;
    std::vector<platform::IniEntry> options;
    std::string switches;
  } cases[] = {
      {"XC4000E",
       {},
       "-merge YES -fsm_extract YES -fsm_explicit NO -crit SPEED_AREA -power MEDIUM(2) -ofn D:\\w\\top.XNF "
       "-dtech Xilinx_4000 -ofmt XNF -iobuf NO -tbufinio NO -bufgs 0 -bufgp 0 -startup NO -ffinio 0 -route "
       "YES"},
      {"XC3000A",
       {{"Compile", "chip"},
        {"Optimize", "speed"},
        {"OptimizationLevel", "LOW"},
        {"Encode", "none"},
        {"Flat_hier", "Partial"},
        {"Macro_filename", "xc4000"},
        {"Net_routing", "NO"}},
       "-merge Partial -fsm_extract YES -c none -fsm_explicit NO -crit SPEED -power LOW(1) -ofn "
       "D:\\w\\top.XNF "
       "-dtech Xilinx_3000 -ofmt XNF -iobuf YES -tritob YES -gclk 1 -aclk 1 -ffinio 0 -route NO -b_lib "
       "xc4000_m.lib"},
      {"XC5200",
       {{"Compile", "chip"},
        {"Optimize", "area"},
        {"OptimizationLevel", "low"},
        {"Auto_FSM_extr", "NO"},
        {"Create_start", "YES"}},
       "-merge YES -fsm_extract NO -fsm_explicit NO -crit AREA -power low(3) -ofn D:\\w\\top.XNF "
       "-dtech Xilinx_4000 -ofmt XNF -iobuf YES -tbufinio YES -bufgs 0 -bufgp 0 -startup YES -ffinio 0 "
       "-route YES"},
  };
  ScriptedTool("gasyl.exe").Writes("top.XNF", "netlist");
  for (const auto& each : cases) {
    SetDevice("XILINX", each.family);
    // Clears the keys of the case before, so that those a case does not name take their defaults.
    platform::RemoveIniSection(kTopOptions, "ASYL");
    SetKeys(kTopOptions, "ASYL", each.options);

    EXPECT_EQ(Compile().result, 1);
    EXPECT_EQ(ReadFile("D:\\w\\top.PAR"), Crlf("elaborate -project_file D:\\w\\ASYL.PRJ -gasyl no\n"
                                               "asyl -ifmt VHDL -work_lib default -ent top -arch rtl " +
                                               each.switches + "\n"));
    EXPECT_EQ(
        TakeStatus(),
        "2 Compilation Started\n2 Compile files:\n2 D:\\w\\top.vhd\n2 Execute: gasyl.exe -asyldir C:\\My "
        "Tools "
        "-autoexit yes -asyl pls.exe -ifn D:\\w\\top.PAR -key 1 -trace D:\\w\\\n2 Synthesis Successful\n");
  }
}

// types.vhd holds no entity, which puts a warning in the error file. The run is failed only by
// messages of the tool's own log, so it still succeeds.
TEST_F(AsylTest, AWarningOfTheEntityChoiceDoesNotFailAProject) {
  SetKeys(kProjectFile, "project", {{"directory", "D:\\a b"}, {"name", "v1.2"}});
  SetSheets("VHDL", {"types.vhd", kTopSource});
  WriteFile("D:\\a b\\types.vhd", "package types is end;");
  ScriptedTool("gasyl.exe").Writes("v1.2.XNF", "netlist").Writes("0000.log", "all is well\n");

  const RunResult run = CompileProject();

  EXPECT_EQ(run.result, 1);
  EXPECT_THAT(run.errors(), HasSubstr(":W0:No entity in file"));
  // The sources keep the order of the project, each with its full path.
  EXPECT_EQ(ReadFile("D:\\a b\\ASYL.PRJ"), Crlf("D:\\a b\\types.vhd\nD:\\w\\top.vhd\n"));
  // Paths with a space arrive as single arguments.
  EXPECT_THAT(ToolRuns().at(0).arguments,
              ElementsAre("-asyldir", "C:\\My Tools", "-autoexit", "yes", "-asyl", "pls.exe", "-ifn",
                          "D:\\a b\\v1.2.PAR", "-key", "1", "-trace", "D:\\a b\\"));
  EXPECT_EQ(ReadFile("D:\\a b\\v1.2.xas"), "netlist");
  // The run works in the design's directory and must go back when it ends.
  EXPECT_EQ(platform::CurrentDirectory(), "C:\\");
}

TEST_F(AsylTest, ASourceWithoutADirectoryIsTracedInTheCurrentOne) {
  platform::ChangeDirectory("D:\\w");
  ScriptedTool("gasyl.exe").Writes("top.XNF", "netlist").Writes("0000.log", "E L1:C1 bad\n");
  EXPECT_EQ(Compile("top.vhd").errors(), "E L1:C1 bad\n");
  // The design's directory is empty here, so the current one is spelled out, with the backslash
  // that the name of the log needs before it.
  EXPECT_EQ(ToolRuns().at(0).arguments.back(), ".\\");
}

TEST_F(AsylTest, AWarningInTheLogOrAMissingNetlistFailsTheRun) {
  SetSheets("VHDL", {"top.vhd"});
  // Left from an earlier success, it has to go even though this run fails.
  WriteFile("D:\\w\\demo.xas", "old");
  ScriptedTool("gasyl.exe").Writes("demo.XNF", "netlist").Writes("0000.log", "W L12:C3 unused\n");
  RunResult run = CompileProject();
  EXPECT_EQ(run.result, 3);
  EXPECT_EQ(run.errors(), "W L12:C3 unused\n");
  // A warning is noted as the first error, too.
  EXPECT_EQ(run.first_error, "W");
  EXPECT_FALSE(FileExists("D:\\w\\demo.xas"));

  // The log and the netlist of the first run are still there.
  ScriptedTool("gasyl.exe");
  run = CompileProject();
  EXPECT_EQ(run.result, 3);
  EXPECT_EQ(run.errors(), "D:\\w\\top.vhd 0 0:E0:Synthesis Failed !\n");
}

// Any line of the tool's own log fails the run, a warning too.
TEST_F(AsylTest, TheLogAndThenTheNetlistDecideTheResult) {
  const std::string failed = "D:\\w\\top.vhd 0 0:E0:Synthesis Failed !\n";
  // In the second row a message in the log outweighs the new netlist; in the last, a log without
  // messages does not make up for an empty netlist.
  ExpectOutcomes("gasyl.exe", "top.XNF", "0000.log",
                 {
                     {"new", "all is well\n", 1, "(none)"},
                     {"new", "W L12:C3 unused\n", 3, "W L12:C3 unused\n"},
                     {nullptr, "E L1:C1 bad\n", 3, "E L1:C1 bad\n"},
                     {nullptr, nullptr, 3, failed},
                     {"", "all is well\n", 3, failed},
                 },
                 [&](const LeftBehind& each) { EXPECT_EQ(FileExists("D:\\w\\top.xas"), each.result == 1); });
}

TEST_F(AsylTest, NothingStartsWhenSomethingIsMissing) {
  EXPECT_EQ(Compile().result, 3);
  EXPECT_EQ(TakeStatus(), "0 ASYL - 'gasyl.exe' not found\n");

  ScriptedTool("gasyl.exe");
  // A directory in place of the script keeps it from being written.
  platform::MakeDirectory("D:\\w\\top.PAR");
  EXPECT_EQ(Compile().result, 3);

  // The directory is still there, but the variable is looked up before the script is written, so
  // its error is the one reported.
  platform::SetEnvironmentVariable("ASYLDIR", std::nullopt);
  EXPECT_EQ(Compile().errors(), "D:\\w\\top.vhd 0 0:E0:Environment variable 'ASYLDIR' not set\n");
  EXPECT_THAT(ToolRuns(), IsEmpty());
}

// The exports stop a project without sheets before any tool; should this one be reached anyway, it says no
// more than that it started.
TEST_F(AsylTest, ARunWithoutSourcesEndsSilentlyAfterItsStart) {
  ScriptedTool("gasyl.exe");
  Job job{.design = DesignOfProject()};
  EXPECT_EQ(AsylSynthesize(job), ToolResult::kFailure);
  EXPECT_EQ(TakeStatus(), "2 Compilation Started\n");
  EXPECT_THAT(ToolRuns(), IsEmpty());
}

TEST_F(AsylTest, TheSheetStoresWhatItShows) {
  const int32_t result = EditOptions([](SheetDriver& sheet) {
    EXPECT_EQ(sheet.Caption(), "ASYL Options");
    EXPECT_EQ(sheet.Controls(), "1026 1024 1017* 1018 1021 1022 1023* 1027 1028* 1029");
    for (const int id : {1022, 1027}) sheet.Click(id);
    sheet.GoTo(235);
    EXPECT_EQ(
        sheet.Controls(),
        "1050 1028 1051 1052 1053 1049 1055 1065* 1016=top 1061=rtl 1056* 1057 1058 1070= 1062* 1063* 1064");
    // The two checks are toggled: 1062 was on and is stored as NO, 1064 was off and is stored as
    // YES.
    for (const int id : {1055, 1058, 1062, 1064}) sheet.Click(id);
    sheet.Select(1070, {"xc4000"});
    sheet.Ok();
  });

  EXPECT_EQ(result, 1);
  EXPECT_EQ(KeysOf(kTopOptions, "ASYL"),
            "Optimize=area\nOptimizationLevel=HIGH\nCompile=macro\nEncode=USER\nFlat_hier=Partial\nMacro_"
            "filename=xc4000\n"
            "Net_routing=NO\nAuto_FSM_extr=YES\nCreate_start=YES\nEntity=top\nArchitecture=rtl\n");
  EXPECT_THAT(KeysOf(kTopOptions, "current"), StartsWith("compiler=ASYL+ (IST)\ntime="));
}

// The name is adjusted for showing only: xc4000 is cleared on an XC3000A, XC3000 appears in lower
// case, and the XC5200 has no choices, so its list is disabled and empty. Leaving without Ok keeps
// the stored name.
TEST_F(AsylTest, OnlyAMacroFileOfTheFamilyIsShownAndCancelWritesNothing) {
  const struct {
    const char* family;
    const char* stored;
    const char* shown;
  } cases[] = {{"XC3000A", "xc4000", " 1070= "},
               {"XC3000A", "XC3000", " 1070=xc3000 "},
               {"XC4000", "xblox", " 1070=xblox "},
               {"XC5200", "xblox", " 1070-= "}};
  for (const auto& each : cases) {
    SetDevice("XILINX", each.family);
    SetKeys(kTopOptions, "ASYL", {{"Macro_filename", each.stored}});
    const std::string before = ReadFile(kTopOptions);
    const int32_t result = EditOptions([&](SheetDriver& sheet) {
      sheet.GoTo(235);
      EXPECT_THAT(sheet.Controls(), HasSubstr(each.shown));
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFile(kTopOptions), before);
  }
}

}  // namespace
}  // namespace pexin::synthesis
