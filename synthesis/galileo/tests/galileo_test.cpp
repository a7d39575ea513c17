/*
 * Drives the adapter from outside: a test sets the device and the option keys, puts a scripted
 * gc.exe in place of the tool, and starts a compile, a check or the options sheet. It then looks
 * at what was left behind: command file, arguments, error list, status lines and stored keys. A
 * run returns 1 for success and 3 for failure.
 */
#include "platform/path.h"
#include "platform/system.h"
#include "platform/text.h"
#include "synthesis/tests/fixture.h"

namespace pexin::synthesis {
namespace {

using platform::FileExists;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;
using testing::kProjectFile;
using testing::ReadFile;
using ::testing::StartsWith;
using testing::WriteFile;

constexpr char kName[] = "GALILEO (Exemplar)";
constexpr char kVerilogSource[] = "D:\\w\\top.v";
// Only the second line is a message, and it names neither a severity nor a directory.
constexpr char kLogWithMessage[] = "reading\n\"top.vhd\", line 12: syntax error\n";
constexpr char kConvertedMessage[] = "D:\\w\\top.vhd 12 0:E:syntax error\n";

class GalileoTest : public SynthesisTest {
 protected:
  GalileoTest() {
    // A single source and a project read different option files, so the compiler is chosen in
    // both.
    for (const char* file : {kTopOptions, kProjectFile}) SetKeys(file, "current", {{"compiler", kName}});
    // Without this variable no run gets as far as the tool.
    platform::SetEnvironmentVariable("EXEMPLAR", "C:\\EXEMPLAR");
    WriteFile(kVerilogSource, "module top; endmodule");
  }

  // The command file with a blank for each line end.
  static std::string Switches(std::string_view file = "D:\\w\\top.PAR") {
    // The text is built with bare line feeds and reaches the disk with CR LF. A synthesis ends in
    // a blank here, since its last switch has a line end; a check ends in `-pass=0` without one.
    return platform::ReplaceAll(ReadFile(file), "\r\n", " ");
  }
};

TEST_F(GalileoTest, SynthesisesOneSourceThroughTheDosRoute) {
  // The part must lose its `-4`, and the family must become xi4e.
  SetDevice("XILINX", "XC4000E", "4003PC84-4");
  // The log holds a message although the netlist is new, so success here shows that the netlist
  // wins. The batch file is copied during the run, to be read afterwards.
  ScriptedTool("gc.exe")
      .Writes("top.xnf", "netlist")
      .Writes("top.log", kLogWithMessage)
      .Copies("kavro.bat", "batch");

  const RunResult run = Compile();

  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.errors(), "(none)");
  EXPECT_EQ(
      Switches(),
      "-part=4003PC84 -target=xi4e -input_format=VHDL -output_format=XNF -encoding=binary -effort=standard "
      "-macro -area -vhdl_93 -entity=top -architecture=rtl "
      "-pass=1 -pass=2 -pass=3 -pass=4 -pass=5 -pass=6 -pass=7 -pass=8 ");
  EXPECT_THAT(ReadFile("D:\\w\\batch"), StartsWith("gc.exe top.vhd top.xnf -com=D:\\w\\top.PAR > "));
  EXPECT_EQ(ReadFile("D:\\w\\top.xas"), "netlist");
  EXPECT_THAT(TakeStatus(), EndsWith("2 Synthesis Successful\n"));
  // The run enters the source's directory and must come back from it.
  EXPECT_EQ(platform::CurrentDirectory(), "C:\\");
}

// Checks are used because they write the same switches as a synthesis up to the passes. XC4000XL
// is not in the target table, so the ALTERA and XILINX cases expect an empty target. ALTERA also
// shows that boolean mapping is ignored outside Actel, and that XNF goes with an .edn name.
TEST_F(GalileoTest, TheCommandFileFollowsTheProjectAndTheOptions) {
  const struct {
    const char* type;
    const char* source;
    // Keys and values may differ in case from the options' own: `Encode` is found as `encode`, and
    // its value `Gray` is passed on as stored. `Optimize=standard` is not speed, so it gives area.
    std::vector<platform::IniEntry> options;
    const char* netlist;
    const char* switches;
  } cases[] = {
      {"ACTEL",
       kTopSource,
       {{"BooleanMapping", "1"}, {"Encode", "Gray"}, {"Optimize", "speed"}, {"Compile", "chip"}},
       "top.edn",
       "-check_complex_ios -boolean -target=act3b -input_format=VHDL -output_format=EDIF -encoding=Gray "
       "-effort=standard -chip -delay -vhdl_93 -entity=top -architecture=rtl -pass=0"},
      {"LATTICE",
       kTopSource,
       {{"MaxArea", "12"}, {"MaxDelay", "30"}, {"VhdlStandard", "vhdl_87"}, {"Optimize", "standard"}},
       "top.edn",
       "-target=lattic -input_format=VHDL -output_format=EDIF -encoding=binary -effort=standard -macro -area "
       "-maxarea=12 -maxdly=30 -vhdl_87 -entity=top -architecture=rtl -pass=0"},
      {"ALTERA",
       kTopSource,
       {{"OptimizationLevel", "quick"}, {"BooleanMapping", "1"}},
       "top.edn",
       "-part=4005EPC84 -target= -input_format=VHDL -output_format=XNF -encoding=binary -effort=quick -macro "
       "-area "
       "-vhdl_93 -entity=top -architecture=rtl -pass=0"},
      {"ORCA",
       kVerilogSource,
       {},
       "top.edn",
       "-part=2C04 -target=orca2a -input_format=Verilog -output_format=EDIF -full_case -parallel "
       "-effort=standard "
       "-macro -area -vhdl_93 -pass=0"},
      {"XILINX",
       kVerilogSource,
       {{"FullCase", "0"}, {"ModuleName", "core"}, {"Entity", "top"}},
       "top.edn",
       "-part=4005EPC84 -target= -input_format=Verilog -output_format=EDIF -parallel -effort=standard -macro "
       "-area "
       "-vhdl_93 -module=core -pass=0"},
  };
  // This tool writes no log, so each check succeeds.
  ScriptedTool("gc.exe");
  // Family number 2 stands for act3, which brings in check_complex_ios.
  SetKeys(kProjectFile, "actel", {{"family", "2"}});
  // ORCA projects take family and part from their own section. `2C04-3-S` is cut at its first
  // hyphen, not its last.
  SetKeys(kProjectFile, "ORCA", {{"Family", "or2t00a"}, {"Part", "2C04-3-S"}});
  for (const auto& each : cases) {
    SCOPED_TRACE(each.type);
    SetDevice(each.type, "XC4000XL");
    // Options of the case before would otherwise leak into this one.
    platform::RemoveIniSection(kTopOptions, "EXEMPLAR");
    SetKeys(kTopOptions, "EXEMPLAR", each.options);

    EXPECT_EQ(CheckSyntax(each.source, each.source == kTopSource ? H2X_VHDL : H2X_VERILOG).result, 1);
    EXPECT_EQ(Switches(), each.switches);
    EXPECT_THAT(ToolRuns().back().arguments,
                ElementsAre(platform::NamePart(each.source), each.netlist, "-com=D:\\w\\top.PAR"));
  }
}

TEST_F(GalileoTest, AProjectNamesItsOtherSourcesAndRunsTheCheckedProgram) {
  // The blank and the semicolon test the handling of paths. The dot in the name shows that
  // extensions are added to `v1.2`, not put in place of `.2`.
  SetKeys(kProjectFile, "project", {{"directory", "D:\\a b;c"}, {"name", "v1.2"}});
  SetSheets("VHDL", {"a.vhd", "b.vhd", "c.vhd"});
  for (const std::string name : {"a", "b", "c"}) WriteFile("D:\\a b;c\\" + name + ".vhd", Vhdl(name));
  // The top is the middle source, so b goes on the command line and a and c into the command file,
  // in their order.
  SetKeys(kProjectFile, "EXEMPLAR", {{"Entity", "b"}});
  // Only Pass1 and Pass7 stay on, which are passes 2 and 8.
  for (const char* key : {"Pass0", "Pass2", "Pass3", "Pass4", "Pass5", "Pass6"})
    SetKeys(kProjectFile, "EXEMPLAR", {{key, "0"}});
  ScriptedTool("gc.exe").Writes("v1.2.xnf", "netlist");
  // A second gc.exe lies in the directory that the run enters. It crashes when started, so success
  // proves that the program found earlier was run.
  ScriptedTool("D:\\a b;c\\gc.exe").Crashes();

  EXPECT_EQ(CompileProject().result, 1);
  EXPECT_THAT(Switches("D:\\a b;c\\v1.2.PAR"),
              EndsWith("-chip -area -vhdl_93 -entity=b -architecture=rtl -vhdl_file=D:\\a b;c\\a.vhd "
                       "-vhdl_file=D:\\a b;c\\c.vhd -pass=2 -pass=8 "));
  EXPECT_THAT(ToolRuns().at(0).arguments, ElementsAre("b.vhd", "v1.2.xnf", "-com=D:\\a b;c\\v1.2.PAR"));
  EXPECT_TRUE(FileExists("D:\\a b;c\\v1.2.xas"));
}

TEST_F(GalileoTest, WithoutANewNetlistTheRunFails) {
  SetSheets("VHDL", {"top.vhd"});
  // An empty netlist does not count as new, so the log decides.
  ScriptedTool("gc.exe").Writes("demo.log", kLogWithMessage).Writes("demo.xnf", "");
  RunResult run = CompileProject();
  EXPECT_EQ(run.result, 3);
  EXPECT_EQ(run.errors(), kConvertedMessage);
  EXPECT_EQ(run.first_error, kTopSource);

  // Neither the old log nor old netlists count.
  WriteFile("D:\\w\\demo.xnf", "old");
  WriteFile("D:\\w\\demo.xas", "old");
  // This tool writes nothing. If the log of the first run were still there, its message would
  // appear instead of the general failure line.
  ScriptedTool("gc.exe");
  run = CompileProject();
  EXPECT_EQ(run.result, 3);
  EXPECT_EQ(run.errors(), "D:\\w\\top.vhd 0 0:E0:Synthesis Failed !\n");
  EXPECT_FALSE(FileExists("D:\\w\\demo.xas"));
}

TEST_F(GalileoTest, TheNetlistAndThenTheLogDecideTheResult) {
  // Each row gives the netlist's text, the log's text, the result and the error list; a null file
  // is not written, an empty one is. The .xas copy must exist after a success and only then.
  ExpectOutcomes("gc.exe", "top.xnf", "top.log",
                 {
                     {"new", kLogWithMessage, 1, "(none)"},
                     {"new", nullptr, 1, "(none)"},
                     {nullptr, kLogWithMessage, 3, kConvertedMessage},
                     {"", kLogWithMessage, 3, kConvertedMessage},
                     {nullptr, "reading\nno message here\n", 3, "D:\\w\\top.vhd 0 0:E0:Synthesis Failed !\n"},
                     {"", nullptr, 3, "D:\\w\\top.vhd 0 0:E0:Synthesis Failed !\n"},
                 },
                 [&](const LeftBehind& each) { EXPECT_EQ(FileExists("D:\\w\\top.xas"), each.result == 1); });
}

TEST_F(GalileoTest, TheCheckIsJudgedByTheLogAndDeletesTheNetlist) {
  WriteFile("D:\\w\\top.xnf", "old");
  // The same message that a synthesis with a new netlist ignores fails a check.
  ScriptedTool("gc.exe").Writes("top.log", kLogWithMessage);

  const RunResult run = CheckSyntax();

  EXPECT_EQ(run.result, 3);
  EXPECT_EQ(run.errors(), kConvertedMessage);
  // The start and end lines speak of a check, but the sources are listed under the synthesis
  // heading, because the preparation has a ToolRun of its own.
  EXPECT_THAT(TakeStatus(),
              AllOf(StartsWith("2 Checking Started\n2 Compile files:\n"), EndsWith("0 Check Failed !\n")));
  EXPECT_FALSE(FileExists("D:\\w\\top.xnf"));
}

TEST_F(GalileoTest, OnlyVhdlHasAnInternalCheck) {
  ScriptedTool("gc.exe");
  ScriptedTool("comp48.exe");
  // Mode 0 selects the internal check. Verilog still goes to gc.exe, as the second run shows.
  H2X_set_check_synt_mode(0, kTopSource);
  CheckSyntax(kTopSource, H2X_VHDL);
  CheckSyntax(kVerilogSource, H2X_VERILOG);

  EXPECT_EQ(platform::NamePart(ToolRuns().at(0).program), "comp48.exe");
  EXPECT_EQ(platform::NamePart(ToolRuns().at(1).program), "gc.exe");
}

TEST_F(GalileoTest, NothingStartsWhenSomethingIsMissing) {
  // No tool is scripted yet, so the lookup of gc.exe fails.
  EXPECT_EQ(Compile().result, 3);
  ScriptedTool("gc.exe");
  // The family is refused in lower case and in an Actel project too.
  SetDevice("ACTEL", "xc9500");
  EXPECT_EQ(Compile().result, 3);
  // Two lines are all there is: neither run had begun when it was refused.
  EXPECT_EQ(TakeStatus(), "0 EXEMPLAR - 'gc.exe' not found\n0 EXEMPLAR - Family XC9500 is not supported\n");

  SetDevice("XILINX");
  // A directory with the command file's name makes writing it fail.
  platform::MakeDirectory("D:\\w\\top.PAR");
  EXPECT_EQ(CheckSyntax().result, 3);
  // The preparation reports its failure as one of a synthesis, even in a check.
  EXPECT_THAT(TakeStatus(), EndsWith("0 Synthesis Failed !\n"));

  platform::SetEnvironmentVariable("EXEMPLAR", std::nullopt);
  EXPECT_EQ(Compile().errors(), "D:\\w\\top.vhd 0 0:E0:Environment variable 'EXEMPLAR' not set\n");
  // Holds for all the runs above: none of them reached the tool.
  EXPECT_THAT(ToolRuns(), IsEmpty());
}

TEST_F(GalileoTest, TheVhdlSheetStoresWhatItShows) {
  // Boolean mapping is switched on for a device that does not offer it, so saving must turn it to
  // 0.
  SetKeys(kTopOptions, "EXEMPLAR", {{"Optimize", "standard"}, {"BooleanMapping", "1"}});
  const int32_t result = EditOptions([](SheetDriver& sheet) {
    EXPECT_EQ(sheet.Caption(), "EXEMPLAR Options");
    // A star marks a selected control, and the text of an edit follows its equals sign. The unset
    // limits appear empty, yet MaxDelay is saved as 0.
    EXPECT_EQ(sheet.Controls(),
              "1026 1024 1017* 1018 1040 1022* 1042 1043 1044 1045 1046* 1124 1126* 1135= 1136=");
    // Selects chip, reformat and the '87 standard, in that order.
    for (const int id : {1018, 1044, 1124}) sheet.Click(id);
    sheet.Type(1136, "12abc");
    sheet.GoTo(237);
    // Check 1118 is absent because this is no Actel project.
    EXPECT_EQ(sheet.Controls(),
              "1047* 1028 1048 1049 1016=top 1061=rtl 1121* 1123* 1125* 1128* 1129* 1130* 1131* 1132*");
    // Selects one hot and turns off passes 2 and 8, stored as Pass1 and Pass7.
    for (const int id : {1048, 1123, 1132}) sheet.Click(id);
    sheet.Ok();
  });

  EXPECT_EQ(result, 1);
  EXPECT_EQ(
      KeysOf(kTopOptions, "EXEMPLAR"),
      "Optimize=area\nBooleanMapping=0\nOptimizationLevel=reformat\nCompile=chip\nMaxArea=12\nMaxDelay=0\n"
      "encode=onehot\nVhdlStandard=vhdl_87\nEntity=top\nArchitecture=rtl\n"
      "Pass0=1\nPass1=0\nPass2=1\nPass3=1\nPass4=1\nPass5=1\nPass6=1\nPass7=0\n");
  EXPECT_THAT(KeysOf(kTopOptions, "current"), StartsWith("compiler=GALILEO (Exemplar)\ntime="));
}

TEST_F(GalileoTest, TheVerilogSheetLeavesTheVhdlKeysAlone) {
  SetKeys(kTopOptions, "EXEMPLAR", {{"BooleanMapping", "1"}});
  EditOptions(
      [](SheetDriver& sheet) {
        EXPECT_THAT(sheet.Controls(), EndsWith("1046* 1137* 1138* 1135= 1136="));
        // On this page 1138 is Parallel Case; on page 257 it is the module name.
        sheet.Click(1138);
        sheet.GoTo(257);
        sheet.Type(1138, "core");
        sheet.Ok();
      },
      kVerilogSource);

  // Boolean mapping keeps its 1, and no encoding, standard or entity key comes between ModuleName
  // and the passes.
  EXPECT_THAT(
      KeysOf(kTopOptions, "EXEMPLAR"),
      StartsWith("BooleanMapping=1\nOptimize=area\nOptimizationLevel=standard\nCompile=macro\nMaxArea=0\n"
                 "MaxDelay=0\nFullCase=1\nParallelCase=0\nModuleName=core\nPass0=1\n"));
}

TEST_F(GalileoTest, AnActelSheetOffersBooleanMappingAndCancelWritesNothing) {
  SetDevice("ACTEL");
  const std::string before = ReadFile(kTopOptions);
  const int32_t result = EditOptions([](SheetDriver& sheet) {
    // Without a stored family number an Actel project counts as act1.
    EXPECT_EQ(sheet.Text(1026), "Family: act1");
    sheet.GoTo(237);
    sheet.Click(1118);
    // No such entity exists, so OK is refused with a message box and the sheet stays open. Nothing
    // may reach the option file, not even the valid click on 1118.
    sheet.Type(1016, "other");
    sheet.Ok();
    EXPECT_TRUE(sheet.IsOpen());
  });

  EXPECT_EQ(result, 0);
  EXPECT_EQ(user_.boxes.at(0).caption, "EXEMPLAR");
  EXPECT_EQ(ReadFile(kTopOptions), before);
}

}  // namespace
}  // namespace pexin::synthesis
