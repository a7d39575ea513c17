#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/user_interface.h"
#include "platform/window.h"
#include "project/progress/meter.h"

namespace pexin::project {

// What a progress window shows and whether the user has cancelled. The user interface's view is told only of
// changes that can be seen, so that steps cost next to nothing.
class ProgressWindow {
 public:
  ProgressWindow(std::string_view caption, std::string_view text, ProgressMeter meter);
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  // `button` is the label of the cancel button, when there is to be one.
  bool Open(platform::WindowHandle owner, std::optional<std::string> button);

  // The rest requires an open window.
  platform::WindowHandle handle() const { return window_.handle(); }

  void SetCaption(std::string_view caption);
  void SetText(std::string_view text);
  void SetPercent(int percent);
  void Reset(uint32_t total);
  void Advance(uint32_t steps);

  // Serves pending events, unless there is no button to cancel with.
  bool PollCancel();
  void Handle(const platform::Message& message);

 private:
  bool has_button() const { return button_.handle() != 0; }
  void ShowPercent();
  void ShowButton(platform::ButtonLook look);
  void Cancel();

  ProgressMeter meter_;
  platform::ProgressState shown_;
  bool pressed_ = false;
  bool cancelled_ = false;
  platform::Window window_;
  platform::Window button_;
  std::unique_ptr<platform::ProgressView> view_;
};

}  // namespace pexin::project
