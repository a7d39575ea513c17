// The error list (".ER") of a run: one message per line, as "file line column:code:text".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "synthesis/core/status.h"

namespace pexin::synthesis {

std::string ErrorFileOfSource(std::string_view source);
std::string ErrorFileOfProject();

// Leaves the file empty. False, after a status line, when that fails or the path is too long for a caller.
bool CreateErrFile(std::string_view error_file);

// A message of the library's own about `file`, as a status line and in the list: code "E0" for
// StatusCode::kError, "W0" otherwise. When the list cannot be written the text is shown in a box instead; an
// empty `error_file` means that there is no list.
void ReportToolError(StatusCode code, std::string_view text, std::string_view file,
                     std::string_view error_file);
// The same without the status line.
void AppendErrorLine(StatusCode code, std::string_view text, std::string_view file,
                     std::string_view error_file);

// The file that the first message is about; empty when there is no message.
std::string FirstErrorFileName(std::string_view error_file);

// Sends every message as a status line, unless the caller is the HDL editor, which lists them itself.
void EchoErrorsToPcm(std::string_view error_file, WindowHandle caller);

// Collects messages for an error list, a piece at a time, and writes the list in one step: it is replaced
// whole, or stays as it was.
class ErrorSink {
 public:
  enum class OldLines { kReplace, kKeep };
  enum class Severity { kError, kWarning };

  struct Message {
    Severity severity = Severity::kError;
    std::string_view file;
    std::string line = "0";
    int32_t column = 0;
    std::string code;  // Empty: "E" or "W".
    std::string_view text;
  };

  explicit ErrorSink(std::string_view error_file, OldLines old_lines = OldLines::kReplace);

  void Add(const Message& message);
  // A line in a tool's own layout.
  void AddLine(Severity severity, std::string_view line);
  // Adds a blank and `text` to the latest line, if there is one.
  void Continue(std::string_view text);

  bool empty() const { return lines_.empty(); }
  bool has_errors() const { return has_errors_; }
  // kSuccess without messages, kWarnings without errors.
  ToolResult Verdict() const;

  // Writes the list, also when there are no messages. When it cannot be written a box says so and the
  // messages go out as status lines instead; false then.
  bool Finish() const;

 private:
  platform::Result<> Store() const;

  std::string path_;
  OldLines old_lines_;
  std::vector<std::string> pieces_;  // Full ones, with the line ends of the file.
  std::string lines_;                // The latest piece; the latest line is always in it.
  bool has_errors_ = false;
};

}  // namespace pexin::synthesis
