/*
 * Builds the padded position text and shows messages through the platform's user interface, with
 * both message functions going through one helper that takes the icon.
 */
#include "reports/editor/texts.h"

#include "platform/format.h"
#include "platform/user_interface.h"

namespace pexin::reports {
namespace {

void Show(platform::WindowHandle owner, std::string_view text, std::string_view caption,
          platform::Icon icon) {
  platform::User().ShowMessage(
      {.owner = owner, .caption = std::string(caption), .text = std::string(text), .icon = icon});
}

}  // namespace

std::string PositionText(int line, int column) {
  // A positive width pads on the left: a text of 12 characters gets 4 spaces in front, while one
  // longer than kPositionWidth is not cut.
  return platform::Format("%*s", kPositionWidth, FormatResString(RES_POSITION, line, column));
}

void Beep() { platform::User().Beep(); }

void ShowWarning(platform::WindowHandle owner, std::string_view text, std::string_view caption) {
  Show(owner, text, caption, platform::Icon::kWarning);
}

void ShowInformation(platform::WindowHandle owner, std::string_view text) {
  Show(owner, text, kApplicationTitle, platform::Icon::kInformation);
}

}  // namespace pexin::reports
