#include "synthesis/core/status.h"

#include "msglog/mailbox.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/user_interface.h"
#include "synthesis/core/library_state.h"

namespace pexin::synthesis {

void PostStatusToPcm(StatusCode code, std::string_view text) {
  PostStatusToPcmEx(code, text, State().StatusSender);
}

void PostStatusToPcmEx(StatusCode code, std::string_view text, int32_t sender) {
  mailbox::NotifyManager(static_cast<int32_t>(code), text, sender);
}

void PostFinalStatus(StatusCode code, std::string_view text, std::string_view caption) {
  if (mailbox::TryNotifyManager(static_cast<int32_t>(code), text, State().StatusSender)) return;
  platform::User().ShowMessage(
      {.owner = MessageOwnerWindow(State().CallerWindow),
       .caption = std::string(caption),
       .text = std::string(text),
       .icon = code == StatusCode::kError ? platform::Icon::kError : platform::Icon::kInformation});
}

void PostBuildStatus(std::string_view tag, std::string_view text) {
  PostStatusToPcmEx(StatusCode::kInformation, text,
                    platform::EqualsNoCase(tag, "FSM") ? PCM_SENDER_FSM : State().StatusSender);
}

WindowHandle MessageOwnerWindow(WindowHandle window) {
  const auto info = platform::InfoOf(window);
  return info && info->visible ? window : mailbox::FindProjectManager();
}

void ShowWarningBox(std::string_view text, std::string_view caption) {
  platform::User().ShowMessage({.owner = MessageOwnerWindow(State().CallerWindow),
                                .caption = std::string(caption),
                                .text = std::string(text),
                                .icon = platform::Icon::kWarning});
}

void ShowToolWarning(StatusCode code, std::string_view text, std::string_view caption) {
  if (text.empty()) return;
  PostStatusToPcm(code, caption.empty() ? std::string(text) : platform::Format("%s - %s", caption, text));
  ShowWarningBox(text, caption);
}

bool AskYesNo(WindowHandle owner, std::string_view text, std::string_view caption) {
  return platform::User().ShowMessage({.owner = owner,
                                       .caption = std::string(caption),
                                       .text = std::string(text),
                                       .icon = platform::Icon::kQuestion,
                                       .buttons = platform::Buttons::kYesNo}) == platform::Answer::kYes;
}

std::string TitleOf(WindowHandle window) {
  return platform::InfoOf(window).value_or(platform::WindowInfo{}).title;
}

}  // namespace pexin::synthesis
