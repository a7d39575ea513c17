#include <filesystem>

#include "platform/ini.h"
#include "platform/system.h"
#include "testing/fixture.h"

namespace pexin::host {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

class SynthCommandTest : public testing::Fixture {
 protected:
  SynthCommandTest() {
    testing::LayOutProject();
    platform::WriteIni(testing::kProductIni, "Paths", "VHDLDAT", "C:\\TOOLS");
    platform::WriteIni(testing::kProjectFile, "project", "Type", "ORCA");
    testing::WriteFile("D:\\w\\top.vhd", "entity top is end; architecture rtl of top is begin end;");
  }

  // As a user wraps a real tool: a script without the extension.
  static void InstallWrapper(const std::string& commands) {
    testing::WriteFile("C:\\TOOLS\\mmvhdl", "#!/bin/sh\n" + commands + "\n");
    std::filesystem::permissions(testing::HostPath("C:\\TOOLS\\mmvhdl"), std::filesystem::perms::owner_all);
  }

  static testing::ProgramRun Host(const std::string& command, std::string_view source = "D:\\w\\top.vhd") {
    return testing::RunProgram(testing::DeliveredProgram("pexin-host"), {command, testing::HostPath(source)});
  }
};

TEST_F(SynthCommandTest, PrintsTheStatusLinesAndEndsWithTheVerdict) {
  InstallWrapper("cp top.PAR top.edn");
  const testing::ProgramRun done = Host("synth");
  EXPECT_EQ(done.status.code, 0);
  EXPECT_EQ(
      done.output,
      "Compilation Started\nCompile files:\nD:\\w\\top.vhd\nExecute: C:\\TOOLS\\mmvhdl.exe @D:\\w\\top.PAR\n"
      "Synthesis Successful\n");

  platform::WriteIni(testing::kProjectFile, "project", "top_level", "VHDL");
  platform::WriteIni(testing::kProjectFile, "HDL_SHEETS", "D:\\w\\top.vhd", "");
  InstallWrapper("echo '# 4: bad' > demo.log");
  const testing::ProgramRun failed = Host("synth");
  EXPECT_EQ(failed.status.code, 1);
  EXPECT_THAT(failed.output, EndsWith("Synthesis Failed !\nD:\\w\\top.vhd 0 0:E:#4 bad\n"));
}

TEST_F(SynthCommandTest, AnInterruptEndsTheToolWithTheHost) {
  // The mailbox tells the tool when the host has announced it, and so knows of it.
  platform::SetEnvironmentVariable("PEXIN_PLATFORM", "win32s");
  InstallWrapper(
      "until grep -q 'Start Task' \"$PEXIN_HOME/c/PEXIN/PROJECTS/current.pdf\"; do :; done\n"
      "kill -INT $PPID; exec tail -f /dev/null");
  const testing::ProgramRun run = Host("synth");
  EXPECT_EQ(run.status.code, 1);
  EXPECT_THAT(run.output, HasSubstr("mmvhdl.exe was ended by signal 2\n"));
}

TEST_F(SynthCommandTest, SaysWhatIsMissing) {
  EXPECT_THAT(Host("synth", "D:\\none.vhd").errors, HasSubstr("cannot find"));
  for (const char* command : {"options", "log"}) {
    const testing::ProgramRun run = Host(command);
    EXPECT_EQ(run.status.code, 1);
    EXPECT_THAT(run.errors, HasSubstr("needs a display"));
  }
}

}  // namespace
}  // namespace pexin::host
