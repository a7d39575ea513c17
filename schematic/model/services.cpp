/*
 * Drives the progress windows and ends a run by exception. Open starts a stage, Step turns counts
 * into whole percentages, and Show passes them to the frontend. A false answer from the frontend
 * goes to Services::AbortGeneration, so Open on an open window and Step can both throw.
 */
#include "schematic/model/services.h"

#include <utility>

namespace pexin::schematic {

void Progress::Open(const std::string& title, std::string text, std::int64_t total) {
  text_ = std::move(text);
  total_ = total;
  percent_ = 0;
  if (window_) {
    Show(0);
  } else {
    window_ = frontend_.OpenProgress(title, text_);
  }
}

void Progress::Step(std::int64_t done) {
  // An empty stage has no percentage, and the division below would fail.
  if (total_ == 0) return;
  const int percent = static_cast<int>(done * 100 / total_);
  if (percent != percent_) Show(percent);
}

void Progress::Close() {
  if (window_) frontend_.CloseProgress(*window_);
  // Forgetting the number makes a second Close harmless, such as the destructor's after an
  // explicit one.
  window_.reset();
}

void Progress::Show(int percent) {
  // Stored before the frontend is asked, so Step compares with the last value even if this call
  // throws.
  percent_ = percent;
  if (window_ && !frontend_.ShowProgress(*window_, text_, percent)) {
    services_.AbortGeneration(LoadText(Text::UserBreak));
  }
}

void Services::AbortGeneration(const std::string& message, const std::string& detail) {
  const std::string text = detail.empty() ? message : platform::Format("%s (%s)", message, detail);
  LogLine(text, LogKind::Error);
  frontend_.ShowError(text);
  throw GenerationAborted(text);
}

}  // namespace pexin::schematic
