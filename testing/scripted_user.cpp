/*
 * Plays the user for code under test: message boxes and file dialogs are recorded first, then
 * answered from the front of their queues. Progress windows report back into the same
 * ScriptedUser, and RecordingWindow separately gathers window messages.
 */
#include "testing/scripted_user.h"

#include "platform/events.h"

namespace pexin::testing {
namespace {

// Refers to the user without owning it, so it must be gone before the user is. The count returns
// to 0 once all are closed.
class RecordedProgress : public platform::ProgressView {
 public:
  explicit RecordedProgress(ScriptedUser& user) : user_(user) { ++user_.open_progress_windows; }
  ~RecordedProgress() override { --user_.open_progress_windows; }

  void Update(const platform::ProgressState& state) override {
    state_ = state;
    user_.progress.push_back(state);
  }

  // Judges by the latest update, or by a default state before the first.
  bool PollCancel() override { return user_.cancels_progress && user_.cancels_progress(state_); }

 private:
  ScriptedUser& user_;
  platform::ProgressState state_;
};

template <typename T>
std::optional<T> TakeNext(std::deque<T>& script) {
  if (script.empty()) return std::nullopt;
  T next = std::move(script.front());
  script.pop_front();
  return next;
}

}  // namespace

std::vector<std::string> ScriptedUser::BoxTexts() const {
  std::vector<std::string> texts;
  for (const platform::MessageBoxRequest& box : boxes) texts.push_back(box.text);
  return texts;
}

platform::Answer ScriptedUser::ShowMessage(const platform::MessageBoxRequest& request) {
  boxes.push_back(request);
  // A box with just an OK button uses up no scripted answer.
  if (request.buttons == platform::Buttons::kOk) return platform::Answer::kOk;
  return TakeNext(answers).value_or(platform::SafeAnswer(request.buttons));
}

std::optional<platform::FileChoice> ScriptedUser::ChooseFiles(const platform::FileRequest& request) {
  file_requests.push_back(request);
  // Runs before a choice is taken, so the callback can still queue the choice for this request.
  if (on_file_dialog) on_file_dialog(request);
  return TakeNext(file_choices);
}

std::unique_ptr<platform::ProgressView> ScriptedUser::OpenProgress(
    const platform::ProgressRequest& /*request*/) {
  return std::make_unique<RecordedProgress>(*this);
}

void ScriptedUser::ShowDialog(const platform::DialogRequest& request) {
  if (on_dialog) {
    on_dialog(request);
  } else {
    ConsoleInterface::ShowDialog(request);
  }
}

// The handler captures this, so the object must not move. messages_ is declared before window_ and
// so outlives it.
RecordingWindow::RecordingWindow(const platform::WindowInfo& info)
    : window_(info, [this](const platform::Message& message) {
        messages_.push_back(message);
        return 0;
      }) {}

const std::vector<platform::Message>& RecordingWindow::messages() const {
  platform::PumpEvents();
  return messages_;
}

}  // namespace pexin::testing
