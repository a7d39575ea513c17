/*
 * Compiles sources with scripted XACT tools and checks the result, the error list, the messages
 * and the files left behind. The family chooses the path: XC4000E runs abl2xnf.exe with a
 * parameter file, XC9500 the script abl7000.bat with its arguments in a fixed order. What a
 * scripted tool writes decides the outcome, so the tests vary the netlist and the listing and look
 * for 1, success, or 3, failure. The last test takes away one precondition after another and
 * expects that no tool starts.
 */
#include "synthesis/abel/tests/abel_fixture.h"

namespace pexin::synthesis {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using testing::ReadFile;
using testing::WriteFile;

using XactRunTest = AbelTest;

TEST_F(XactRunTest, TheParameterFileFollowsTheOptions) {
  // Without keys the first case shows the defaults. Case does not matter, so "Binary" is taken as
  // binary, and an unknown word becomes the last choice, one_hot or dont_care. IMPROVEX=0 is what
  // adds the line nooptimize.
  const struct {
    std::vector<platform::IniEntry> options;
    const char* lines;
  } cases[] = {
      {{}, "encode=standard\nunspecified_state=current_state\naddpins=FALSE\narea=FALSE\nspeed=FALSE\n"},
      {{{"Encode", "Binary"}, {"ustate", "initial"}, {"Compile", "chip"}, {"Optimize", "speed"}},
       "encode=binary\nunspecified_state=initial_state\naddpins=TRUE\nspeed=TRUE\n"},
      {{{"Encode", "other"}, {"ustate", "other"}, {"Optimize", "area"}, {"IMPROVEX", "0"}},
       "encode=one_hot\nunspecified_state=dont_care\naddpins=FALSE\narea=TRUE\nnooptimize=TRUE\n"},
  };
  const std::string head =
      "design=D:\\a b\\C.1.abl\nfamily=XC4000E\noutput_xnf=C.1\noutput_directory=D:\\a b\\\nlogfile=C.1.log\n"
      "parttype=4005EPC84-3\n";
  ScriptedTool("abl2xnf.exe").Writes("c.1.xnf", "netlist");
  // Lies beside the source, in the directory that the run enters. Were it taken instead of the
  // installed tool, the compile would fail.
  ScriptedTool("D:\\a b\\abl2xnf.exe").Crashes();
  for (const auto& test : cases) {
    // Empties the option file, so that no key of the case before remains.
    WriteFile("D:\\a b\\C.1.opt", "");
    SetKeys("D:\\a b\\C.1.opt", "XABEL", test.options);
    EXPECT_EQ(Compile("D:\\a b\\C.1.ABL").result, 1);
    EXPECT_EQ(ReadFile("D:\\a b\\C.1.PAR"), Crlf(head + test.lines));
    EXPECT_EQ(TakeRuns(), "abl2xnf.exe|paramfile=D:\\a b\\C.1.PAR\n");
    EXPECT_EQ(platform::CurrentDirectory(), "C:\\");
  }
}

TEST_F(XactRunTest, TheListingAndTheNetlistDecideTheResult) {
  // For XC4000E an error in the listing fails the compile even when there is a new netlist. For
  // XC9500 a new netlist settles it, and the listing serves to explain a failure. An empty netlist
  // counts as none. A failure without a listed error gets the general line "Synthesis Failed !".
  const struct {
    const char* family;
    const char* netlist;
    const char* listing;
    int result;
    const char* errors;
  } cases[] = {
      {"XC4000E", "new", "Error: bad\n", 3, "D:\\w\\C.ABL 0 0:E:bad\n"},
      {"XC4000E", "new", nullptr, 1, "(none)"},
      {"XC4000E", nullptr, nullptr, 3, "D:\\w\\C.ABL 0 0:E0:Synthesis Failed !\n"},
      {"XC4000E", "new", "Warning: odd\n", 1, "D:\\w\\C.ABL 0 0:W:odd\n"},
      {"XC4000E", "", nullptr, 3, "D:\\w\\C.ABL 0 0:E0:Synthesis Failed !\n"},
      {"XC9500", "new", "Error: not looked at\n", 1, "(none)"},
      {"XC9500", nullptr, "Error: bad\n", 3, "D:\\w\\C.ABL 0 0:E:bad\n"},
      {"XC9500", "", nullptr, 3, "D:\\w\\C.ABL 0 0:E0:Synthesis Failed !\n"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(&test - cases);
    SetDevice("XILINX", test.family);
    // Both programs get the same script; the family decides which of them runs.
    for (const char* program : {"abl2xnf.exe", "abl7000.bat"}) {
      ScriptedTool tool(program);
      if (test.netlist) tool.Writes("c.xnf", test.netlist);
      if (test.listing) tool.Writes("err.err", test.listing);
    }
    const RunResult run = Compile("D:\\w\\C.ABL");
    EXPECT_EQ(run.result, test.result);
    EXPECT_EQ(run.error_file, "D:\\w\\C.ER");
    EXPECT_EQ(run.errors(), test.errors);
    EXPECT_THAT(TakeStatus(),
                HasSubstr(test.result == 1 ? "2 Synthesis Successful\n" : "0 Synthesis Failed !\n"));
  }
}

TEST_F(XactRunTest, TheImprovexReportJoinsTheLog) {
  WriteFile("D:\\w\\c.log", "old");
  // No netlist is written, so this compile does not succeed, yet the report is in the log: it is
  // appended before the outcome is judged.
  ScriptedTool("abl2xnf.exe").Writes("c.rep", "report\n");
  Compile(kAbelSource);
  const std::string stars(26, '*');
  EXPECT_EQ(ReadFile("D:\\w\\c.log"),
            Crlf("\n" + stars + "\n***  IMPROVEX LogFile  ***\n" + stars + "\nreport\n"));
}

TEST_F(XactRunTest, ACpldProjectCompilesItsFirstSourceAndNeedsANewNetlist) {
  SetDevice("XILINX", "XC9500");
  SetKeys(testing::kProjectFile, "device", {{"xilinx", "95108pc84"}});
  SetSheets("ABEL", {"c.abl", "other.abl"});
  WriteFile("D:\\w\\clib\\demo.vmh", "old");
  ScriptedTool("abl7000.bat").Writes("demo.xnf", "netlist");
  EXPECT_EQ(CompileProject().result, 1);
  // Of the two sheets just the first is passed, without its extension, and the part is put in
  // capitals.
  EXPECT_EQ(TakeRuns(), "abl7000.bat|c|bypin|chip|X6|demo|95108PC84\n");
  EXPECT_FALSE(platform::FileExists("D:\\w\\clib\\demo.vmh"));

  SetKeys(testing::kProjectFile, "XABEL", {{"Polarity", "no"}, {"Compile", "macro"}});
  // Leaves no netlist this time. The demo.xnf of the first compile must be gone, or it could be
  // taken for a new result.
  ScriptedTool("abl7000.bat").Writes("err.err", "Fatal Error 1: bad\n");
  const RunResult failed = CompileProject();
  EXPECT_EQ(failed.result, 3);
  EXPECT_EQ(failed.first_error, kAbelSource);
  EXPECT_EQ(TakeRuns(), "abl7000.bat|c|none|macro|X6|demo|95108PC84\n");
  EXPECT_FALSE(platform::FileExists("D:\\w\\demo.xnf"));
}

TEST_F(XactRunTest, NothingStartsWithoutAParameterFileOrWithoutAllPrograms) {
  // A directory of that name keeps the parameter file from being written.
  platform::MakeDirectory("D:\\w\\c.PAR");
  EXPECT_EQ(Compile(kAbelSource).result, 3);
  EXPECT_THAT(TakeStatus(), EndsWith("0 Synthesis Failed !\n"));
  platform::RemoveDirectory("D:\\w\\c.PAR");

  SetDevice("XILINX", "XC7300");
  // The four programs that the script calls are still there, so the check for them passes and the
  // search for the script itself fails. The old netlist is removed before that search, and so is
  // gone although no tool ran.
  platform::RenameFile("C:\\TOOLS\\abl7000.bat", "C:\\TOOLS\\gone1");
  WriteFile("D:\\w\\c.xnf", "old");
  EXPECT_EQ(Compile(kAbelSource).result, 3);
  EXPECT_THAT(TakeStatus(), EndsWith("0 XABEL - 'abl7000.bat' not found\n"));
  EXPECT_FALSE(platform::FileExists("D:\\w\\c.xnf"));

  // Now the check for the programs fails. Its message lists all four names, not just the missing
  // one.
  platform::RenameFile("C:\\TOOLS\\readpld.exe", "C:\\TOOLS\\gone2");
  EXPECT_EQ(Compile(kAbelSource).result, 3);
  EXPECT_THAT(TakeStatus(),
              EndsWith("0 Cannot find one of files:\n0 -    ahdl2x.exe\n0 -    blifoptx.exe\n"
                       "0 -    pla2eqnx.exe\n0 -    readpld.exe\n0 XABEL - XABEL is not installed.\n"));

  // The variable is read before the programs are looked for, so this error takes the place of that
  // list.
  platform::SetEnvironmentVariable("XACT", std::nullopt);
  EXPECT_EQ(Compile(kAbelSource).errors(), "D:\\w\\c.abl 0 0:E0:Environment variable 'XACT' not set\n");
  EXPECT_EQ(TakeRuns(), "");
}

}  // namespace
}  // namespace pexin::synthesis
