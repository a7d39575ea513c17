/*
 * Answers three simple requests of a host program: the path of the product's ini file, the system
 * version and an about box.
 */
#include "shared/tieup32.h"

#include "platform/export_guard.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/text.h"
#include "platform/user_interface.h"

namespace {

// The caller's buffer must have this many bytes, as no size is passed.
constexpr size_t kPathSize = 260;
// In hundredths: the about box divides it, so 100 is shown as 1.0.
constexpr int32_t kSystemVersion = 100;

}  // namespace

void Get_Pxn_Ini_Filename(char* path) {
  namespace platform = pexin::platform;
  platform::Guard([&] {
    platform::CopyCut(platform::JoinPath(platform::kWindowsDirectory, "pexin.ini"), {path, kPathSize});
  });
}

int32_t GetCurrentSystemVersion() { return kSystemVersion; }

void ShowAboutBox(int32_t owner, const void* /*icon*/, int32_t product) {
  namespace platform = pexin::platform;
  platform::Guard([&] {
    // Any other product code gets the general name.
    const std::string name = product == ABOUT_REPORT_BROWSER ? "Report Browser" : "Pexin";
    platform::User().ShowMessage({.owner = owner,
                                  .caption = "About " + name,
                                  .text = platform::Format("%s\nPexin design environment, version %d.%d",
                                                           name, kSystemVersion / 100, kSystemVersion % 100),
                                  .icon = platform::Icon::kInformation});
  });
}
