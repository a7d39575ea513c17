#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/window.h"

namespace pexin::synthesis {

// The modeless "Program Running" dialog. Pressing Cancel or closing it only makes a request.
class RunningDialog {
 public:
  static constexpr std::string_view kWindowClass = "PexinProgramRunning";
  // The id of the text control tells the two forms apart.
  enum TextControl { kProcessText = 1077, kTrackedText = 1078 };

  struct Contents {
    platform::WindowHandle owner = 0;
    std::string program_name;
    std::string action_text;
    TextControl text_control = kProcessText;
  };

  // What is on the screen. It closes when it is destroyed.
  class View {
   public:
    virtual ~View() = default;
  };

  // `end_message`, when not 0, is a message by which the tool may announce its end.
  explicit RunningDialog(const Contents& contents, platform::MessageId end_message = 0);
  RunningDialog(const RunningDialog&) = delete;
  RunningDialog& operator=(const RunningDialog&) = delete;
  ~RunningDialog();

  bool cancel_requested() const { return cancel_requested_; }
  void DismissCancel() { cancel_requested_ = false; }
  bool end_announced() const { return end_announced_; }
  platform::WindowHandle window() const { return window_.handle(); }

 private:
  platform::WindowHandle owner_;
  bool cancel_requested_ = false;
  bool end_announced_ = false;
  platform::Window window_;
  platform::Window text_;
  std::unique_ptr<View> view_;
};

namespace ui {

// Its Cancel button and close box send their messages to `window`.
std::unique_ptr<RunningDialog::View> OpenRunningView(const RunningDialog::Contents& contents,
                                                     platform::WindowHandle window);

}  // namespace ui
}  // namespace pexin::synthesis
