#include "shared/tieup32.h"

#include "platform/export_guard.h"
#include "platform/path.h"
#include "platform/text.h"

namespace {

constexpr size_t kPathSize = 260;
constexpr int32_t kSystemVersion = 100;

}  // namespace

void Get_Pxn_Ini_Filename(char* path) {
  namespace platform = pexin::platform;
  platform::Guard([&] {
    platform::CopyCut(platform::JoinPath(platform::kWindowsDirectory, "pexin.ini"), {path, kPathSize});
  });
}

int32_t GetCurrentSystemVersion() { return kSystemVersion; }
