/*
 * Runs the syntax checks against scripted tools and compares result codes, error files, command
 * lines and status text. Result 1 stands for success and 3 for failure. TakeStatus() is expected
 * to return only what was posted since it was last called, so the order of calls within a test
 * matters.
 */
#include "platform/system.h"
#include "synthesis/abel/installation.h"
#include "synthesis/tests/fixture.h"

namespace pexin::synthesis {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using testing::WriteFile;

constexpr char kAbelSource[] = "D:\\w\\c.abl";

using SyntaxCheckTest = SynthesisTest;

TEST_F(SyntaxCheckTest, TheInternalCheckFailsWhenTheCompilerLeavesMessages) {
  // With nothing configured the mode is 1; the suite's "yes" turns it to 0, which the rest of this
  // test relies on to reach comp48.exe.
  EXPECT_EQ(H2X_get_check_synt_mode(kTopSource), 1);
  platform::WriteIni(testing::kProductIni, "synthesis", "internal_VHDL_check", "yes");
  EXPECT_EQ(H2X_get_check_synt_mode(kTopSource), 0);
  ScriptedTool("comp48.exe").Writes("D:\\w\\top.erf", "bad");

  const RunResult failed = CheckSyntax();
  EXPECT_EQ(failed.result, 3);
  EXPECT_EQ(failed.error_file, "D:\\w\\top.erf");
  EXPECT_EQ(testing::ReadFile("D:\\w\\top.epr"), Crlf("D:\\w\\top.vhd 0 0 0\n. 0 0 0\n"));
  EXPECT_EQ(
      TakeStatus(),
      "2 Checking Started\n2 Checking Syntax:\n2 D:\\w\\top.vhd\n"
      "2 Execute: C:\\TOOLS\\comp48.exe -e -d C:\\TOOLS\\ -l work -p D:\\w\\top.epr\n0 Check Failed !\n");

  // This script writes nothing, so success also shows that the "bad" .erf of the run before was
  // deleted.
  ScriptedTool("comp48.exe");
  EXPECT_EQ(CheckSyntax().result, 1);

  // The suite setting is still "yes" here, so reading back 1 shows that the source's own option
  // file takes precedence.
  H2X_set_check_synt_mode(1, kTopSource);
  EXPECT_EQ(KeysOf(kTopOptions, "current"), "Check_syntax=External\n");
  EXPECT_EQ(H2X_get_check_synt_mode(kTopSource), 1);
}

TEST_F(SyntaxCheckTest, TheXactAbelCheckFailsOnErrorsButNotOnWarnings) {
  // The tools are in the second directory of the list, which also ends in a semicolon. With
  // abl2xnf.exe there the installation test passes, and the failure comes from the missing
  // ahdl2x.exe.
  platform::SetEnvironmentVariable("XACT", "C:\\none;C:\\TOOLS;");
  ScriptedTool("abl2xnf.exe");
  EXPECT_EQ(CheckSyntax(kAbelSource, H2X_ABEL).result, 3);
  EXPECT_EQ(TakeStatus(), "0 XABEL - 'ahdl2x.exe' not found\n");

  ScriptedTool("ahdl2x.exe").Writes("err.err", "Warning: odd\n");
  const RunResult warned = CheckSyntax(kAbelSource, H2X_ABEL);
  EXPECT_EQ(warned.result, 1);
  // The warning has no position, so it is filed under the source at 0 0. The W entry is in the
  // error file although the check succeeds.
  EXPECT_EQ(warned.errors(), "D:\\w\\c.abl 0 0:W:odd\n");
  EXPECT_THAT(ToolRuns().at(0).arguments, ElementsAre("-i", "c.abl", "-syntax", "-errlog", "err.err"));

  ScriptedTool("ahdl2x.exe").Writes("err.err", "Error: bad\n");
  EXPECT_EQ(CheckSyntax(kAbelSource, H2X_ABEL).result, 3);
  EXPECT_THAT(TakeStatus(), EndsWith("0 Check Failed !\n"));
}

TEST_F(SyntaxCheckTest, TheRegisteredAbelCheckIgnoresAnOldListing) {
  SetDevice("LATTICE");
  RegisterAbelTools("SYNPLSI20", "C:\\ABEL");
  ScriptedTool("C:\\ABEL\\ahdl2blf.exe");
  // The scripted tool writes no listing, so this error would fail the check if the old file were
  // not removed first.
  WriteFile("D:\\w\\c.er6", "Error: mended long ago\n");

  EXPECT_EQ(CheckSyntax(kAbelSource, H2X_ABEL).result, 1);
  EXPECT_EQ(
      TakeStatus(),
      "2 Execute: C:\\ABEL\\AHDL2BLF.EXE c.abl -syn -list expand -ret -err c.er6\n2 Check Successful\n");
}

TEST_F(SyntaxCheckTest, MissingAbelToolsAreNamedByProjectType) {
  // Gives "installed" or the complaint that was posted, so one comparison covers both the answer
  // and its message.
  const auto complaint = [&](const char* type, const char* family = "XC4000E") {
    SetDevice(type, family);
    return CheckXabelInstalled() ? "installed" : TakeStatus();
  };
  const std::string m1 = "0 XABEL - XABEL is not installed (registry key DIOEDA/Products/XABELM1/paths/Bin ";

  EXPECT_EQ(complaint("ACTEL"), "0 Synthesis - ABEL is not supported for current project type\n");
  EXPECT_EQ(complaint("LATTICE"), "0 Synario - ABEL-Synario is not installed.\n");
  EXPECT_EQ(complaint("XILINX"), "0 XABEL - XABEL is not installed.\n");
  EXPECT_EQ(complaint("XILINX", "XC9500"), "installed");
  EXPECT_EQ(complaint("XILINX7"), m1 + "does not contain valid data).\n");
  // The failed XILINX7 query has left its key behind as an empty section, and the earlier queries
  // have left none.
  EXPECT_THAT(platform::LoadIni(platform::kRegistryFile)->Sections(),
              ElementsAre(EndsWith("XABELM1\\paths\\Bin")));
  RegisterAbelTools("XABELM1", "C:\\M1");
  EXPECT_EQ(complaint("XILINX7"), m1 + "does not point to abl2edif.exe).\n");
  EXPECT_EQ(GetAbelToolKind(), AbelToolKind::kXilinx7);

  // Both registrations are now present. The directory found is that of ABEL60, not C:\M1, and the
  // kind is kNone even though the check passes.
  ScriptedTool("C:\\M1\\abl2edif.exe");
  RegisterAbelTools("ABEL60", "C:\\OLD");
  EXPECT_EQ(complaint("EXPRESS"), "installed");
  EXPECT_EQ(GetAbelToolKind(), AbelToolKind::kNone);
  EXPECT_EQ(FindAbelBinDir(), "C:\\OLD");
}

}  // namespace
}  // namespace pexin::synthesis
