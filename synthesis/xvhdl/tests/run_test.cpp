/*
 * Drives whole compile and check runs through scripted tools and scripted user answers, then
 * inspects what they leave: the result, the parameter file, the status lines and the files on
 * disk. In these tests 1 is a clean result, 2 one with warnings, 3 a failure and 5 a user break. A
 * scripted tool stays in place for later runs of the same test until it is scripted again, so the
 * order of steps within a test matters. The last test calls the property search directly.
 */
#include <csignal>

#include "platform/path.h"
#include "synthesis/tests/fixture.h"
#include "synthesis/xvhdl/adapter.h"

namespace pexin::synthesis {
namespace {

using project_manager::StatusLine;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using testing::ReadFile;
using ::testing::StartsWith;
using testing::WriteFile;

// The PROG record is what makes this pass as a netlist that Improvex has written.
constexpr char kOptimized[] = "LCANET, 5\nPROG, IMPROVEX, 1.0\n";

class XvhdlTest : public SynthesisTest {
 protected:
  // Improvex is on when the options say nothing, so it is switched off here to let most tests
  // script the compiler alone.
  XvhdlTest() { SetKeys(kTopOptions, "Metamor", {{"IMPROVEX", "0"}}); }
};

TEST_F(XvhdlTest, SynthesisesOneSource) {
  // Exit code 7 must not count as a failure: the log shows no error and the netlist is new.
  ScriptedTool("xvhdl.exe").Writes("top.xnf", "netlist").Exits(7);

  const RunResult run = Compile();

  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.error_file, "D:\\w\\top.ER");
  EXPECT_EQ(run.first_error, "");
  EXPECT_EQ(run.errors(), "(none)");
  // These are the defaults for a single source: effort 5, and -h because it compiles as a macro.
  // The blank line parts the switches from the source, which has no line break behind it.
  EXPECT_EQ(
      ReadFile("D:\\w\\top.PAR"),
      Crlf(" -o top.xnf\n -d 4005EPC84-3\n -m\n -x 2\n -g top.log\n -v\n -z5\n -h\n -e top(rtl)\n -p 4ke\n"
           " -f xnf\n\nD:\\w\\top.vhd"));
  EXPECT_EQ(TakeStatus(),
            "2 Compilation Started\n2 Compile files:\n2 D:\\w\\top.vhd\n"
            "2 Execute: C:\\TOOLS\\xvhdl.exe @D:\\w\\top.PAR\n2 Synthesis Successful\n");
  // Improvex is off, so .xas equals what the compiler wrote.
  EXPECT_EQ(ReadFile("D:\\w\\top.xas"), "netlist");
  EXPECT_EQ(ToolRuns().at(0).directory, "D:\\w");
  // The run worked in D:\w but must give the caller's directory back.
  EXPECT_EQ(platform::CurrentDirectory(), "C:\\");
}

TEST_F(XvhdlTest, ParametersFollowTheProjectAndTheOptions) {
  // The rows cover where synthesis and check part ways. XC4000XL gives 4kex in a synthesis but 4k
  // in a check, and opt=2 becomes -s3. XC9500 gets neither -d nor -m although XBLOX is 1, and a
  // family code only in its check. Altera has -m and its own target in a synthesis, but xnf in a
  // check. Lattice loses -m through MacroCells=0.
  const struct {
    const char* type;
    const char* family;
    std::vector<platform::IniEntry> options;
    const char* synthesis;
    const char* check;
  } cases[] = {
      {"XILINX7",
       "XC4000XL",
       {{"Compile", "chip"}, {"opt", "2"}, {"OptimizationLevel", "3"}},
       " -o top.edn\n -d P\n -m\n -x 2\n -g top.log\n -v\n -z3\n -s3\n -e top(rtl)\n -p 4kex\n -f xilinx\n",
       " -d P\n -m\n -x 2 -g top.log -v\n -z3\n -e top\n -p 4k\n -f xilinx\n"},
      {"XILINX",
       "XC9500",
       {{"XBLOX", "1"}},
       " -o top.xnf\n\n -x 2\n -g top.log\n -v\n -z5\n -h\n -e top(rtl)\n -f xnf\n",
       "\n -x 2 -g top.log -v\n -z5\n -h\n -e top\n -p 9k\n -f xnf\n"},
      {"ALTERA",
       "XC4000E",
       {},
       " -o top.edf\n -d P\n -x 2\n -g top.log\n -v\n -z5\n -h\n -m\n -e top(rtl)\n -f altera\n",
       " -d P\n -x 2 -g top.log -v\n -z5\n -h\n -e top\n -p 4ke\n -f xnf\n"},
      {"LATTICE",
       "XC4000E",
       {{"MacroCells", "0"}},
       " -o top.edn\n -d P\n -x 2\n -g top.log\n -v\n -z5\n -h\n -e top(rtl)\n -f lattice\n",
       " -d P\n -x 2 -g top.log -v\n -z5\n -h\n -e top\n -f lattice\n"},
  };
  ScriptedTool("xvhdl.exe");
  ScriptedTool("mmvhdl.exe");
  for (const auto& [type, family, options, synthesis, check] : cases) {
    SCOPED_TRACE(type);
    SetDevice(type, family, "P");
    // Emptied so that neither the fixture's keys nor those of the row before leak into this one.
    WriteFile(kTopOptions, "");
    SetKeys(kTopOptions, "Metamor", options);

    // The result is not tested, because the scripted tool writes no netlist and the synthesis must
    // fail; the parameter file has been written by then. The check below succeeds, as it needs no
    // netlist.
    Compile();
    EXPECT_EQ(ReadFile("D:\\w\\top.PAR"), Crlf(synthesis) + "\r\nD:\\w\\top.vhd");
    EXPECT_EQ(CheckSyntax().result, 1);
    EXPECT_EQ(ReadFile("D:\\w\\top.PAR"), " -o top.xnf\r\n -a\r\n" + Crlf(check) + "\r\nD:\\w\\top.vhd");
  }
}

TEST_F(XvhdlTest, AProjectWithADottedNameGetsItsOwnFilesAndItsLibraries) {
  // Extensions must be added to the whole name: cutting it at the dot would make a.xnf, the other
  // design's file, the output.
  SetKeys(testing::kProjectFile, "project", {{"name", "a.b"}});
  SetKeys(testing::kProjectFile, "Metamor", {{"IMPROVEX", "0"}, {"Entity", "sub"}});
  // The library "unused" has no files and must give no -l line. The predefined section is set
  // after this one, yet its library has to come first in the parameter file.
  SetKeys(testing::kProjectFile, "Metamor_custom_aliases", {{"mine", "m1.vhd m2.vhd"}, {"unused", ""}});
  SetKeys(testing::kProjectFile, "Metamor_aliases", {{"ieee", "i.vhd"}});
  SetSheets("VHDL", {"top.vhd", "C:\\lib\\sub.vhd"});
  WriteFile("C:\\lib\\sub.vhd", Vhdl("sub", "beh"));
  WriteFile("D:\\w\\a.xnf", "another design");
  ScriptedTool("xvhdl.exe")
      .Writes("a.b.xnf", "net")
      .Writes("a.b.log", "analyze....\ntop.vhd line 3 # 9: NOTE: x\n");

  const RunResult run = Compile();

  // The NOTE in the log counts as a warning, so the run succeeds with 2 and still reports a first
  // message.
  EXPECT_EQ(run.result, 2);
  EXPECT_EQ(run.error_file, "D:\\w\\a.b.ER");
  // The log names just top.vhd; the error list must carry the full path of the source.
  EXPECT_EQ(run.errors(), "D:\\w\\top.vhd 3 0:W:#9 NOTE: x\n");
  EXPECT_EQ(run.first_error, "D:\\w\\top.vhd");
  EXPECT_EQ(ReadFile("D:\\w\\a.b.PAR"),
            Crlf(" -o a.b.xnf\n -d 4005EPC84-3\n -l ieee i.vhd\n -l mine m1.vhd m2.vhd\n -m\n -x 2\n -g "
                 "a.b.log\n -v\n"
                 " -z5\n -e sub(beh)\n -p 4ke\n -f xnf\n\nD:\\w\\top.vhd\nC:\\lib\\sub.vhd"));
  EXPECT_EQ(ReadFile("D:\\w\\a.xnf"), "another design");
  EXPECT_THAT(TakeStatus(), EndsWith("2 Synthesis Successful\n"));
}

TEST_F(XvhdlTest, ErrorsInTheLogOrAMissingNetlistFailTheRun) {
  // The netlist is written, so the error in the log alone has to fail the run.
  ScriptedTool("xvhdl.exe").Writes("top.xnf", "net").Writes("top.log", "# 44: missing semicolon\n");
  EXPECT_EQ(Compile().result, 3);
  EXPECT_THAT(TakeStatus(), EndsWith("0 Synthesis Failed !\n0 D:\\w\\top.vhd 0 0:E:#44 missing semicolon\n"));
  // The same scripted log also has to fail a check.
  EXPECT_EQ(CheckSyntax().result, 3);
  EXPECT_THAT(TakeStatus(), EndsWith("0 Check Failed !\n"));

  // An empty netlist does not count as renewed. The log has text but no error that the converter
  // knows, so the user is sent to the report.
  ScriptedTool("xvhdl.exe").Writes("top.xnf", "").Writes("top.log", "gave up\n");
  EXPECT_EQ(Compile().result, 3);
  EXPECT_THAT(TakeStatus(),
              EndsWith("0 Synthesis Failed !\n0 Use Synthesis/View Report for detailed synthesis report\n"));

  ScriptedTool("xvhdl.exe").Writes("top.xnf", "net");
  // A directory under the name of the copy makes copying fail, although the synthesis itself went
  // well.
  ASSERT_TRUE(platform::MakeDirectory("D:\\w\\top.xas"));
  EXPECT_EQ(Compile().result, 3);
  EXPECT_THAT(TakeStatus(), EndsWith("file to D:\\w\\top.xas file.\n0 Synthesis Failed !\n"));
  ASSERT_TRUE(platform::RemoveDirectory("D:\\w\\top.xas"));

  // The errors cannot be recorded, which must not hide them.
  ScriptedTool("xvhdl.exe").Writes("top.xnf", "net").Writes("top.log", "# 44: bad\n").WaitsForFile("go");
  // The tool waits for the file "go", so the directory already blocks the error file when the log
  // comes to be converted.
  user_.on_dialog = [](const platform::DialogRequest&) {
    platform::MakeDirectory("D:\\w\\top.ER");
    WriteFile("D:\\w\\go", "");
  };
  EXPECT_EQ(Compile().result, 3);
}

TEST_F(XvhdlTest, AMissingOrUnsuitableProgramIsExplained) {
  // No program is scripted yet, so the lookup fails, and the reason must appear in the log as well
  // as in the status.
  EXPECT_EQ(Compile().result, 3);
  EXPECT_EQ(ReadFile("D:\\w\\top.log"), "'xvhdl.exe' not found");
  EXPECT_THAT(TakeStatus(), EndsWith("0 XVHDL - 'xvhdl.exe' not found\n"));

  SetDevice("ORCA");
  H2X_SelectCompiler(kTopSource, "XVHDL");
  EXPECT_EQ(Compile().result, 3);
  // The first box belongs to the run before. The second run must complain about the project type
  // only, though the program is still missing.
  EXPECT_THAT(
      user_.BoxTexts(),
      ElementsAre("'xvhdl.exe' not found",
                  "Synthesis tool is not compatible with current project type. Choose another tool."));
  EXPECT_EQ(user_.boxes.at(0).owner, caller_.handle());
}

TEST_F(XvhdlTest, RunsTheProgramThatItFoundAndNotOneAmongTheDesignsFiles) {
  // With the tool directory pointing elsewhere, the program is found by its bare name, which the
  // status line below shows.
  platform::WriteIni(testing::kProductIni, "Paths", "VHDLDAT", "C:\\elsewhere");
  ScriptedTool("xvhdl.exe").Writes("top.xnf", "net");
  // A program of the same name beside the design must not be the one that runs.
  ScriptedTool("D:\\w\\xvhdl.exe");

  EXPECT_EQ(Compile().result, 1);
  EXPECT_EQ(ToolRuns().at(0).program, "C:\\TOOLS\\xvhdl.exe");
  EXPECT_THAT(TakeStatus(), HasSubstr("Execute: xvhdl.exe @D:\\w\\top.PAR\n"));
}

TEST_F(XvhdlTest, ABreakKillsTheToolAndIsRecorded) {
  // The tool presses Cancel during its own run, and the scripted answer confirms the question that
  // follows.
  ScriptedTool("xvhdl.exe").PressesCancel().Writes("top.xnf", "net");
  user_.answers = {platform::Answer::kYes};

  EXPECT_EQ(Compile().result, 5);

  EXPECT_THAT(user_.BoxTexts(), ElementsAre("Do you really want to break the execution ?"));
  // The break is recorded as a warning of the source, not as an error.
  EXPECT_EQ(ReadFile("D:\\w\\top.ER"), "D:\\w\\top.vhd 0 0:W0:User break !\r\n");
  // Signal 0 sends nothing and merely asks whether the process exists; -1 says that it is gone.
  EXPECT_EQ(kill(ToolRuns().at(0).process_id, 0), -1);
  EXPECT_THAT(caller_.messages(), ::testing::Contains(platform::Message{.id = 0x001E}));
  EXPECT_EQ(platform::CurrentDirectory(), "C:\\");
}

TEST_F(XvhdlTest, ImprovexRunsAsADosToolWhateverTheDirectoryIsCalled) {
  // The blank, the semicolon, $(...), & and %P% would each be split or expanded if the path went
  // through a command interpreter as plain text.
  const std::string directory = "D:\\a b;$(touch x)&%P%\\";
  WriteFile(directory + "top.vhd", Vhdl("top"));
  ScriptedTool("xvhdl.exe").Writes("top.xnf", "raw").Writes("top.log", "log\r\n");
  ScriptedTool("improvex.exe")
      .Copies("kavro.bat", "C:\\seen.bat")
      .Copies("kavro.pif", "C:\\seen.pif")
      .Prints("pass 1\r\n")
      .Writes("top.rep", "report\r\n")
      .Writes("top.xnf", kOptimized);

  EXPECT_EQ(Compile(directory + "top.vhd").result, 1);

  EXPECT_THAT(ToolRuns().at(0).arguments, ElementsAre("@" + directory + "top.PAR"));
  EXPECT_THAT(ToolRuns().at(1).arguments, ElementsAre("-x", "-p", "4k", "-g", "standard", "top.xnf"));
  // Output is redirected to a file, and the line "pass 1" must still arrive in the status.
  EXPECT_EQ(ReadFile("C:\\seen.bat"),
            "C:\\TOOLS\\improvex.exe -x -p 4k -g standard top.xnf > " + directory + "outmsg.log");
  EXPECT_TRUE(platform::FileExists("C:\\seen.pif"));
  EXPECT_THAT(status_, Contains(StatusLine{22, 2, "pass 1"}));
  // The saved netlist top.xn- is not in the list: it is removed once the pass has succeeded.
  EXPECT_THAT(platform::ListFiles(directory), ElementsAre("outmsg.log", "top.ENT", "top.log", "top.PAR",
                                                          "top.rep", "top.vhd", "top.xas", "top.xnf"));
  EXPECT_EQ(ReadFile(directory + "top.xas"), kOptimized);
  // The Improvex report follows the compiler's log under a banner, in the same file.
  EXPECT_EQ(ReadFile(directory + "top.log"), Crlf("log\n\n**************************\n***  IMPROVEX LogFile  "
                                                  "***\n**************************\nreport\n"));
}

TEST_F(XvhdlTest, AfterAFailedImprovexPassTheUserDecidesAboutTheRawNetlist) {
  // An empty option file switches Improvex on again.
  WriteFile(kTopOptions, "");
  ScriptedTool("xvhdl.exe").Writes("top.xnf", "raw");
  // The pass ends normally but leaves an empty netlist, so the missing PROG record is what exposes
  // the failure.
  ScriptedTool("improvex.exe").Writes("top.xnf", "");

  user_.answers = {platform::Answer::kYes};
  EXPECT_EQ(Compile().result, 1);
  EXPECT_THAT(TakeStatus(), EndsWith("0 output netlist file has zero length\n2 Synthesis Successful\n"));
  EXPECT_EQ(ReadFile("D:\\w\\top.xas"), "raw");

  // The one scripted answer has been used up, and a question without an answer counts as a refusal
  // here.
  const RunResult refused = Compile();
  EXPECT_EQ(refused.result, 3);
  EXPECT_EQ(refused.errors(), "D:\\w\\top.vhd 0 0:E0:Synthesis Failed !\n");
  // The pattern covers .xnf, .xn- and .xas, so a refusal must leave neither a netlist nor a saved
  // copy.
  EXPECT_THAT(platform::ListFiles("D:\\w", "top.x*"), ElementsAre());

  ScriptedTool("improvex.exe").PressesCancel();
  // A break during Improvex keeps its own result, 5, instead of turning into the general failure
  // 3.
  EXPECT_EQ(Compile().result, 5);
  EXPECT_THAT(TakeStatus(), HasSubstr("1 User break !\n0 improvex reported fail\n0 Synthesis Failed !\n"));
}

TEST_F(XvhdlTest, TheMacroNetlistIsACopyUnlessVendorModulesNeedASecondRun) {
  SetSheets("VHDL", {"top.vhd"});
  SetDevice("ALTERA");
  ScriptedTool("mmvhdl.exe").Writes("demo.edf", "(edif)");
  EXPECT_EQ(CompileProject().result, 1);
  EXPECT_EQ(ReadFile("D:\\w\\demo.edi"), "(edif)");
  // The netlist has no LPM_TYPE-like property to resolve, so one compiler run and a copy are
  // enough.
  EXPECT_EQ(ToolRuns().size(), 1u);

  SetDevice("XILINX7");
  // Mixed case and a line break inside the property must not hide it from the search.
  ScriptedTool("xvhdl.exe").Writes("demo.edn", "(property DEF\n (string \"LogiBlox\"))");
  EXPECT_EQ(CompileProject().result, 1);
  // The list of runs goes on counting: one from the Altera project plus two from this one.
  EXPECT_EQ(ToolRuns().size(), 3u);
  // The parameter file left on disk is that of the second run: macro extension, .lg log and no -m.
  EXPECT_THAT(ReadFile("D:\\w\\demo.PAR"),
              ::testing::StartsWith(Crlf(" -o demo.edf\n -d 4005EPC84-3\n -x 2\n -g demo.lg\n")));
}

// Several schematic sheets leave the state machine's own file at the head of the second run's sources.
TEST_F(XvhdlTest, TheMacroRunOfAStateMachineTakesItsGeneratedSourceOnlyBesideOneSchematicSheet) {
  const struct {
    std::vector<platform::IniEntry> schematic_sheets;
    std::string first_source;
  } cases[] = {
      {{{"a.sch", ""}}, "D:\\w\\top.vhd"},
      {{{"a.sch", ""}, {"b.sch", ""}}, "D:\\w\\top.asf"},
  };
  SetDevice("XILINX7");
  SetSheets("FSM", {"top.asf"});
  SetKeys(testing::kProjectFile, "Metamor", {{"Entity", "top"}});
  // The property forces a second run in both cases, so the file examined is always that of the
  // macro run.
  ScriptedTool("xvhdl.exe").Writes("demo.edn", "(property DEF (string \"LOGIBLOX\"))");
  for (const auto& each : cases) {
    // The sheets of the previous case would otherwise add to the number of schematic sheets.
    platform::RemoveIniSection(testing::kProjectFile, "SHEETS");
    SetKeys(testing::kProjectFile, "SHEETS", each.schematic_sheets);
    EXPECT_EQ(CompileProject().result, 1);
    EXPECT_THAT(ReadFile("D:\\w\\demo.PAR"),
                AllOf(StartsWith(Crlf(" -o demo.edf\n")), EndsWith("\r\n" + each.first_source)));
  }
}

TEST(MacroNetlistScan, PropertiesAreFoundHoweverTheyAreSpaced) {
  // The first "property" is followed by another one, so the match has to restart at the second.
  EXPECT_TRUE(HasLpmTypeProperty("(property\n\tproperty lpmtype (string \"lpm_add\"))"));
  // The first property fails at "x)" and the search has to go on. The token ")))" is longer than
  // the pattern needs, which is allowed.
  EXPECT_TRUE(HasLogiBloxProperty("(property x) (PROPERTY DEF ( STRING \"LOGIBLOX\" )))"));
  // White space may vary, but another word in between breaks the match.
  EXPECT_FALSE(HasLogiBloxProperty("(property DEF other (string \"LOGIBLOX\"))"));
  // Text that ends in the middle of a property is no match, and the scan must stop there.
  EXPECT_FALSE(HasLogiBloxProperty("(property DEF (string"));
}

}  // namespace
}  // namespace pexin::synthesis
