// What every step of a generation uses to talk to the user: log lines, progress windows and the one way to
// end a run early.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "schematic/model/texts.h"

namespace pexin::schematic {

// The kinds of line in the host's message log.
enum class LogKind : std::int16_t {
  MemoryFailure = 1,
  Error = 2,    // Fatal errors and missing connections.
  Warning = 3,  // Errors that the run survives, and renames.
  Information = 4,
  GlobalNet = 6,  // Connections left out on purpose.
};

// The user's side of a generation. HostFrontend is the real one.
class Frontend {
 public:
  virtual ~Frontend() = default;

  virtual void Log(LogKind kind, const std::string& text) = 0;
  virtual void ShowError(const std::string& text) = 0;

  // The result names the window in the other calls.
  virtual int OpenProgress(const std::string& title, const std::string& text) = 0;
  // Returns false when the user wants to stop.
  virtual bool ShowProgress(int window, const std::string& text, int percent) = 0;
  virtual void CloseProgress(int window) = 0;
};

// Thrown by AbortGeneration, after the user has been told. The driver catches it.
class GenerationAborted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Services;

// One progress window, reused by the stages that follow each other and closed at the latest on destruction.
class Progress {
 public:
  Progress(Frontend& frontend, Services& services) : frontend_(frontend), services_(services) {}
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  ~Progress() { Close(); }

  // Starts a stage of `total` steps. A window that is already open keeps its title.
  void Open(const std::string& title, std::string text, std::int64_t total);
  // Tells how many steps are done. Cheap unless the percentage changes. A user break aborts the generation.
  void Step(std::int64_t done);
  void Close();

 private:
  void Show(int percent);

  Frontend& frontend_;
  Services& services_;
  std::optional<int> window_;
  std::string text_;
  std::int64_t total_ = 0;
  int percent_ = 0;
};

// The services of one generation.
class Services {
 public:
  explicit Services(Frontend& frontend)
      : frontend_(frontend), progress_(frontend, *this), writer_progress_(frontend, *this) {}

  void LogLine(const std::string& text, LogKind kind) { frontend_.Log(kind, text); }

  // Logs the message, shows it and throws GenerationAborted. A detail is added in parentheses.
  [[noreturn]] void AbortGeneration(const std::string& message, const std::string& detail = {});

  Progress& progress() { return progress_; }  // For reading, analysis and routing.
  Progress& writer_progress() { return writer_progress_; }

 private:
  Frontend& frontend_;
  Progress progress_;
  Progress writer_progress_;
};

}  // namespace pexin::schematic
