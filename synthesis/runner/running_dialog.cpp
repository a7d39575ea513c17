/*
 * Turns the window messages of the running dialog into two flags that the runner polls; nothing
 * here stops a tool. The windows are created first and the visible view is opened last, because
 * its buttons report to window().
 */
#include "synthesis/runner/running_dialog.h"

#include "platform/user_interface.h"

namespace pexin::synthesis {

RunningDialog::RunningDialog(const Contents& contents, platform::MessageId end_message)
    : owner_(contents.owner),
      window_({.class_name = std::string(kWindowClass), .title = contents.program_name},
              [this, end_message](const platform::Message& message) {
                // The |= keeps a request, once made, through whatever messages follow, until
                // DismissCancel() clears it.
                cancel_requested_ |=
                    message.id == platform::kCloseMessage ||
                    (message.id == platform::kCommandMessage && message.first == platform::kCancelControl);
                end_announced_ |= end_message != 0 && message.id == end_message;
                return 0;
              }),
      text_({.title = contents.action_text, .parent = window(), .control_id = contents.text_control}) {
  platform::User().ShowDialog(
      {.window = window(), .show = [&] { view_ = ui::OpenRunningView(contents, window()); }, .modal = false});
}

RunningDialog::~RunningDialog() {
  view_.reset();
  platform::BringToTop(owner_);
}

}  // namespace pexin::synthesis
