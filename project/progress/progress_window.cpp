/*
 * Joins a meter, the platform windows and the user interface's view into one progress display that
 * can be cancelled. The setters change `shown_` and pass it to the view, which they use without a
 * test, so Open must have succeeded first. A cancel comes either from polling the view or as a
 * command message; both end in Cancel, whose flag PollCancel reports and nothing here clears.
 */
#include "project/progress/progress_window.h"

#include <utility>

#include "platform/events.h"
#include "project/progress/painting.h"

namespace pexin::project {
namespace {

using platform::kCancelControl;
using platform::kCommandMessage;

constexpr platform::MessageId kPaintMessage = 0x000F;
constexpr platform::MessageId kMouseMoveMessage = 0x0200;
constexpr platform::MessageId kButtonDownMessage = 0x0201;
constexpr platform::MessageId kButtonUpMessage = 0x0202;

constexpr size_t kLongestText = 127;
constexpr size_t kLongestButtonLabel = 31;

// A new window drops a text that a later change would cut, and one of exactly the longest length.
std::string InitialText(std::string_view text) { return std::string(text.size() < kLongestText ? text : ""); }

// A mouse message holds x in the low and y in the high 16 bits of its second parameter.
bool IsOnButton(const platform::Message& mouse) {
  // The casts keep the sign, so a point left of or above the window is negative and not a large
  // number. For example, 0x00550078 is x 120 and y 85, which is on the button.
  const auto x = static_cast<int16_t>(mouse.second);
  const auto y = static_cast<int16_t>(mouse.second >> 16);
  return x >= kProgressButton.left && x < kProgressButton.right && y >= kProgressButton.top &&
         y < kProgressButton.bottom;
}

}  // namespace

ProgressWindow::ProgressWindow(std::string_view caption, std::string_view text, ProgressMeter meter)
    : meter_(meter), shown_{.caption = InitialText(caption), .text = InitialText(text)} {}

bool ProgressWindow::Open(platform::WindowHandle owner, std::optional<std::string> button) {
  const platform::Rect client = ProgressClientArea(button.has_value());
  // The handler holds `this`, so the object must stay in place while the window lives. Messages
  // can come before there is a view, hence the tests of `view_` in Handle and ShowButton.
  window_ = platform::Window({.class_name = "PexinProgressClass", .rect = client.Grown(1)},
                             [this](const platform::Message& message) {
                               Handle(message);
                               return 0;
                             });
  if (handle() == 0) return false;

  if (button) {
    // An unusable label is replaced, not cut, and before both uses, so that the control and the
    // view agree.
    if (button->empty() || button->size() > kLongestButtonLabel) button = "Cancel";
    button_ = platform::Window({.class_name = "Button",
                                .title = *button,
                                .rect = kProgressButton,
                                .parent = handle(),
                                .control_id = kCancelControl});
    if (!has_button()) return false;
  }

  view_ = platform::User().OpenProgress({
      .owner = owner,
      .window = handle(),
      .client = client,
      .paint = [this](platform::Canvas& canvas) { PaintProgress(canvas, shown_, has_button()); },
      .button = button,
      .button_rect = kProgressButton,
  });
  // Opening passes no state, so the first texts reach the view here.
  if (view_) view_->Update(shown_);
  return view_ != nullptr;
}

void ProgressWindow::SetCaption(std::string_view caption) {
  shown_.caption = caption.substr(0, kLongestText);
  view_->Update(shown_);
}

void ProgressWindow::SetText(std::string_view text) {
  // Cut before comparing, so a text that differs only beyond the limit causes no update.
  text = text.substr(0, kLongestText);
  if (text == shown_.text) return;
  shown_.text = text;
  view_->Update(shown_);
}

void ProgressWindow::SetPercent(int percent) {
  meter_.Set(percent);
  ShowPercent();
}

void ProgressWindow::Reset(uint32_t total) {
  meter_.Reset(total);
  ShowPercent();
}

void ProgressWindow::Advance(uint32_t steps) {
  meter_.Advance(steps);
  ShowPercent();
}

// Going from 12 to 14 percent stays at 2 segments and tells the view nothing; 15 makes the third
// and does. The exact percentage is stored either way.
void ProgressWindow::ShowPercent() {
  const int segments_before = shown_.percent / kPercentPerSegment;
  shown_.percent = meter_.percent();
  if (shown_.percent / kPercentPerSegment != segments_before) view_->Update(shown_);
}

bool ProgressWindow::PollCancel() {
  if (!has_button()) return false;
  if (view_->PollCancel()) Cancel();
  // Comes before the flag is read, because a command served here may set it.
  platform::DispatchMessages();
  return cancelled_;
}

void ProgressWindow::ShowButton(platform::ButtonLook look) {
  if (view_) view_->ShowButton(look);
}

// A command can cancel a window that has no button, so the control's state may be missing.
void ProgressWindow::Cancel() {
  cancelled_ = true;
  if (platform::ControlState* button = platform::StateOf(button_.handle())) button->enabled = false;
  ShowButton(platform::ButtonLook::kDisabled);
}

// The view looks after the real mouse. These are the messages that a host sends or passes on; they draw the
// button as the mouse would.
void ProgressWindow::Handle(const platform::Message& message) {
  using enum platform::ButtonLook;
  switch (message.id) {
    case kPaintMessage:
      if (view_) view_->Update(shown_);
      break;
    case kButtonDownMessage:
      if (has_button() && IsOnButton(message)) {
        pressed_ = true;
        ShowButton(kPushed);
      }
      break;
    // Leaving the button does not end the press: moving back on shows it pushed again.
    case kMouseMoveMessage:
      if (!has_button()) break;
      if (!IsOnButton(message)) {
        ShowButton(kReleased);
      } else if (pressed_) {
        ShowButton(kPushed);
      }
      break;
    case kButtonUpMessage:
      // A release counts only after a press that began on the button.
      if (!std::exchange(pressed_, false)) break;
      // Released off the button too, as the mouse leaves it, though only a release on it cancels.
      ShowButton(kReleased);
      if (IsOnButton(message)) {
        // Posted, so the cancel takes effect when the command is served, not during this message.
        platform::Post(handle(),
                       {.id = kCommandMessage, .first = kCancelControl, .second = button_.handle()});
      }
      break;
    case kCommandMessage:
      if (message.first == kCancelControl) Cancel();
      break;
    default:
      break;
  }
}

}  // namespace pexin::project
