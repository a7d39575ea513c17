/*
 * Serves user-interface requests where nobody can be asked. Messages go to standard error and are
 * answered at once with what SafeAnswer gives for their buttons, a file choice comes back empty,
 * and a modal dialog is sent a cancel command. Progress is a single line, shown only where
 * standard error is a terminal.
 */
#include <unistd.h>

#include <cstdio>

#include "platform/events.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/user_interface.h"

namespace pexin::platform {
namespace {

void Print(const std::string& text) { std::fputs(text.c_str(), stderr); }

// One line of the terminal, rewritten in place. The cursor stays at its start, so that messages overwrite it.
class ConsoleProgress : public ProgressView {
 public:
  // Leaves the line blank, since an empty text still prints the erase sequence.
  ~ConsoleProgress() override { Show(""); }

  void Update(const ProgressState& state) override {
    Show(Format("%3d%% %s %s", state.percent, state.caption, state.text));
  }

  // Progress here has no way to cancel, but long work calls this regularly, so pending events are
  // served.
  bool PollCancel() override {
    PumpEvents();
    return false;
  }

 private:
  static constexpr size_t kWidth = 78;
  static constexpr std::string_view kEraseLine = "\x1b[K";

  // The text is cut before the erase sequence is added, so that the sequence stays whole. Erasing
  // after the text removes what a longer earlier line left behind.
  void Show(const std::string& line) const {
    if (is_terminal_) Print(Format("%s%s\r", line.substr(0, kWidth), kEraseLine));
  }

  const bool is_terminal_ = isatty(STDERR_FILENO) != 0;
};

}  // namespace

Answer ConsoleInterface::ShowMessage(const MessageBoxRequest& request) {
  const Answer answer = SafeAnswer(request.buttons);
  // Shows in the output which answer was given for the user, where it was No or Cancel.
  const std::string_view answered = answer == Answer::kNo       ? " [No]"
                                    : answer == Answer::kCancel ? " [Cancel]"
                                                                : "";
  Print(Format("%s%s%s%s\n", request.caption, request.caption.empty() ? "" : ": ", TrimRight(request.text),
               answered));
  return answer;
}

std::optional<FileChoice> ConsoleInterface::ChooseFiles(const FileRequest& /*request*/) {
  return std::nullopt;
}

std::unique_ptr<ProgressView> ConsoleInterface::OpenProgress(const ProgressRequest& /*request*/) {
  return std::make_unique<ConsoleProgress>();
}

void ConsoleInterface::ShowDialog(const DialogRequest& request) {
  if (request.modal) Send(request.window, {.id = kCommandMessage, .first = kCancelControl});
}

void ConsoleInterface::ShowHelp(std::string_view file, int context) {
  ShowMessage({.caption = "Help",
               .text = Format("There is no viewer for the help file %s (topic %d).", file, context),
               .icon = Icon::kInformation});
}

}  // namespace pexin::platform
