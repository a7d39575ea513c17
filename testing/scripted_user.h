#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/user_interface.h"

namespace pexin::testing {

// Answers from a script and records what it was shown. With no script left it gives the safe answers.
class ScriptedUser : public platform::ConsoleInterface {
 public:
  // The script.
  std::deque<platform::Answer> answers;  // for boxes with more than one button
  std::deque<platform::FileChoice> file_choices;
  std::function<void(const platform::FileRequest&)> on_file_dialog;
  std::function<void(const platform::DialogRequest&)> on_dialog;
  std::function<bool(const platform::ProgressState&)> cancels_progress;

  // The record.
  std::vector<platform::MessageBoxRequest> boxes;
  std::vector<platform::FileRequest> file_requests;
  std::vector<platform::ProgressState> progress;
  std::vector<std::pair<std::string, int>> help;
  int open_progress_windows = 0;
  int beeps = 0;
  std::vector<bool> wait_cursor;  // each turning on and off

  std::vector<std::string> BoxTexts() const;

  platform::Answer ShowMessage(const platform::MessageBoxRequest& request) override;
  std::optional<platform::FileChoice> ChooseFiles(const platform::FileRequest& request) override;
  std::unique_ptr<platform::ProgressView> OpenProgress(const platform::ProgressRequest& request) override;
  void ShowDialog(const platform::DialogRequest& request) override;
  void ShowHelp(std::string_view file, int context) override { help.emplace_back(file, context); }
  void Beep() override { ++beeps; }
  void SetWaitCursor(bool on) override { wait_cursor.push_back(on); }
};

// A window that keeps the messages it gets.
class RecordingWindow {
 public:
  explicit RecordingWindow(const platform::WindowInfo& info = {.class_name = "Recorder"});
  RecordingWindow(const RecordingWindow&) = delete;
  RecordingWindow& operator=(const RecordingWindow&) = delete;

  platform::WindowHandle handle() const { return window_.handle(); }
  // Serves what is pending first.
  const std::vector<platform::Message>& messages() const;

 private:
  std::vector<platform::Message> messages_;
  platform::Window window_;
};

}  // namespace pexin::testing
