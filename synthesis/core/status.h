// Status lines for the project manager, and warning boxes. Without a project manager status lines are
// dropped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "synthesis/core/types.h"

namespace pexin::synthesis {

enum class StatusCode : int32_t { kError = 0, kWarning = 1, kInformation = 2, kTask = 3 };

// In the name of State().StatusSender.
void PostStatusToPcm(StatusCode code, std::string_view text);
void PostStatusToPcmEx(StatusCode code, std::string_view text, int32_t sender);
// The same for the line that tells how a run ended: when the mailbox cannot take it, a box with that caption
// shows it.
void PostFinalStatus(StatusCode code, std::string_view text, std::string_view caption);
// An information line of a configuration build; the tag "FSM" sends it in the name of PCM_SENDER_FSM.
void PostBuildStatus(std::string_view tag, std::string_view text);

// The window while it is visible, else the project manager's.
WindowHandle MessageOwnerWindow(WindowHandle window);

// A box over the caller's window.
void ShowWarningBox(std::string_view text, std::string_view caption);
// The status line "caption - text", and that box. Nothing for an empty text.
void ShowToolWarning(StatusCode code, std::string_view text, std::string_view caption = {});

bool AskYesNo(WindowHandle owner, std::string_view text, std::string_view caption);

// Empty when there is no such window.
std::string TitleOf(WindowHandle window);

}  // namespace pexin::synthesis
