// Runs of pexin-host whose changes of the disk are counted, and one of which may be stopped: see
// library/tests/disk_fault.cpp, which every program that the test starts from now on preloads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/format.h"
#include "platform/system.h"
#include "platform/text.h"
#include "testing/scratch_home.h"

namespace pexin::host {

class DiskFaults {
 public:
  DiskFaults() {
    platform::SetEnvironmentVariable("LD_PRELOAD",
                                     testing::HostPath(testing::TestProgram("libdisk_fault.so")));
    platform::SetEnvironmentVariable("ASAN_OPTIONS", "verify_asan_link_order=0");
    platform::SetEnvironmentVariable("PEXIN_DISK_FAULT_COUNT", testing::HostPath(kCountFile));
  }

  // The run and the number of its changes.
  static std::pair<testing::ProgramRun, int> Count(const std::vector<std::string>& arguments) {
    platform::SetEnvironmentVariable("PEXIN_DISK_FAULT", "0 count");
    testing::ProgramRun run = Host(arguments);
    return {std::move(run), platform::LeadingInteger(testing::ReadFile(kCountFile))};
  }

  // `kind` as disk_fault.cpp takes it.
  static testing::ProgramRun Stop(const std::vector<std::string>& arguments, int change,
                                  std::string_view kind) {
    platform::SetEnvironmentVariable("PEXIN_DISK_FAULT", platform::Format("%d %s", change, kind));
    return Host(arguments);
  }

 private:
  static constexpr char kCountFile[] = "C:\\changes";

  static testing::ProgramRun Host(const std::vector<std::string>& arguments) {
    return testing::RunProgram(testing::DeliveredProgram("pexin-host"), arguments);
  }
};

}  // namespace pexin::host
