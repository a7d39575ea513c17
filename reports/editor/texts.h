// What the editor tells the user. Its texts come from the resource library and are empty without it.
#pragma once

#include <string>
#include <string_view>

#include "platform/window.h"
#include "shared/q48_res.h"
#include "support/format.h"
#include "support/resource_library.h"

namespace pexin::reports {

inline constexpr std::string_view kApplicationTitle = "Report Browser";

template <typename... Arguments>
std::string FormatResString(ResourceText id, const Arguments&... arguments) {
  return support::FormatString(support::LoadResString(id), arguments...);
}

// The status bar's text for a line and a column that count from 1, padded to kPositionWidth characters.
inline constexpr int kPositionWidth = 16;
std::string PositionText(int line, int column);

void Beep();
// Without an owner the box lies over the active window.
void ShowWarning(platform::WindowHandle owner, std::string_view text,
                 std::string_view caption = kApplicationTitle);
void ShowInformation(platform::WindowHandle owner, std::string_view text);

}  // namespace pexin::reports
