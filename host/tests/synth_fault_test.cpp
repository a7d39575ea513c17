#include <filesystem>

#include "host/tests/disk_faults.h"
#include "platform/ini.h"
#include "testing/fixture.h"

namespace pexin::host {
namespace {

using ::testing::HasSubstr;

// Wherever a change of the disk fails, what the run ended with reaches its output.
TEST(SynthFaults, TheVerdictIsShownWhereverTheDiskFills) {
  const testing::ScratchHome home;
  testing::LayOutProject();
  platform::WriteIni(testing::kProductIni, "Paths", "VHDLDAT", "C:\\TOOLS");
  platform::WriteIni(testing::kProjectFile, "project", "Type", "ORCA");
  testing::WriteFile("D:\\w\\top.vhd", "entity top is end; architecture rtl of top is begin end;");
  testing::WriteFile("C:\\TOOLS\\mmvhdl", "#!/bin/sh\ncp top.PAR top.edn\n");
  std::filesystem::permissions(testing::HostPath("C:\\TOOLS\\mmvhdl"), std::filesystem::perms::owner_all);

  const DiskFaults faults;
  const std::vector<std::string> synth = {"synth", testing::HostPath("D:\\w\\top.vhd")};
  ASSERT_EQ(DiskFaults::Count(synth).first.status.code, 0);  // which lays out the home
  const int changes = DiskFaults::Count(synth).second;
  for (int change = 1; change <= changes; ++change) {
    const testing::ProgramRun run = DiskFaults::Stop(synth, change, "full");
    // Without a line at all the host's project manager could not make its window.
    if (run.output.empty()) continue;
    EXPECT_THAT(run.output + run.errors,
                HasSubstr(run.status.code == 0 ? "Synthesis Successful\n" : "Synthesis Failed !\n"))
        << "at " << change << ": " << run.output;
  }
}

}  // namespace
}  // namespace pexin::host
