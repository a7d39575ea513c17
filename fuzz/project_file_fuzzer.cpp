// The input is the current project's description file, and a module file as well.

#include <array>
#include <vector>

#include "platform/bytes.h"
#include "shared/project.h"
#include "testing/scratch_home.h"

// No result is checked; the calls only have to return on whatever the file holds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using pexin::testing::kProjectFile;
  static const pexin::testing::ScratchHome home;
  pexin::testing::LayOutProject();
  // Written after the project is laid out, so that the calls below find the input in this file.
  pexin::testing::WriteFile(kProjectFile, pexin::platform::AsText({data, size}));

  // One buffer of kPathSize characters serves all these calls, each overwriting what the last one
  // left.
  std::vector<char> out(pexin::project::kPathSize);
  GETMEMFROMMODFILE(kProjectFile, out.data());
  GET_WORK_LIB_NAME(kProjectFile, out.data());
  PCM_GET_NETLIST_FILENAME(out.data());
  PCM_GET_FULL_FILENAME("sheets", "top", ".sch", out.data());
  PCM_COUNT_PARAMS("sheets", out.data(), static_cast<int16_t>(out.size()));
  PCM_GET_WORK_LIB_ID();

  std::array<int16_t, 4> ids{};
  GET_LIB_ORDER(ids.data(), ids.size(), nullptr);
  int16_t error = 0;
  PCM_CHECK_PROJECT_INTEGRITY(nullptr, 0, 0, 0, &error);
  return 0;
}
