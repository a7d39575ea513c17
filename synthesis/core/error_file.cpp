#include "synthesis/core/error_file.h"

#include <utility>

#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/text.h"
#include "support/profile.h"
#include "synthesis/core/design.h"
#include "synthesis/core/files.h"
#include "synthesis/core/texts.h"

namespace pexin::synthesis {
namespace {

constexpr size_t kPieceSize = 16 << 10;

// The list is a text file: each line ends in CR LF.
std::string InFileForm(std::string_view lines) { return platform::ReplaceAll(lines, "\n", "\r\n"); }

}  // namespace

std::string ErrorFileOfSource(std::string_view source) { return platform::WithExtension(source, ".ER"); }

std::string ErrorFileOfProject() { return support::GetProjectDir() + ProjectName() + ".ER"; }

bool CreateErrFile(std::string_view error_file) {
  if (error_file.size() < H2X_PATH_SIZE && WriteTextFile(error_file, "")) return true;
  PostStatusToPcm(StatusCode::kError, platform::Format(text::kCannotOpenErrorFile, error_file));
  return false;
}

void ReportToolError(StatusCode code, std::string_view text, std::string_view file,
                     std::string_view error_file) {
  if (text.empty()) return;
  PostStatusToPcm(code, text);
  AppendErrorLine(code, text, file, error_file);
}

void AppendErrorLine(StatusCode code, std::string_view text, std::string_view file,
                     std::string_view error_file) {
  if (text.empty() || error_file.empty()) return;
  // One line at a time, so the lines before it stay as they are whatever happens.
  const bool is_error = code == StatusCode::kError;
  const std::string line = platform::Format("%s 0 0:%s:%s\n", file, is_error ? "E0" : "W0", text);
  if (!AppendTextFile(error_file, line)) {
    ShowWarningBox(text, is_error ? text::kErrorCaption : text::kWarningCaption);
  }
}

std::string FirstErrorFileName(std::string_view error_file) {
  const std::string contents = platform::ReadFileText(error_file).value_or("");
  const std::string_view first = platform::TrimLeft(contents);
  return std::string(first.substr(0, first.find_first_of(" \n")));
}

void EchoErrorsToPcm(std::string_view error_file, WindowHandle caller) {
  if (TitleOf(caller).find("HDL Editor") != std::string::npos) return;
  const std::string contents = platform::ReadFileText(error_file).value_or("");
  for (const std::string_view line : platform::Lines(contents)) PostStatusToPcm(StatusCode::kError, line);
}

ErrorSink::ErrorSink(std::string_view error_file, OldLines old_lines)
    : path_(error_file), old_lines_(old_lines) {}

void ErrorSink::Add(const Message& message) {
  const std::string_view letter = message.severity == Severity::kError ? "E" : "W";
  AddLine(message.severity, platform::Format("%s %s %d:%s:%s", message.file, message.line, message.column,
                                             message.code.empty() ? letter : message.code, message.text));
}

void ErrorSink::AddLine(Severity severity, std::string_view line) {
  if (lines_.size() >= kPieceSize) pieces_.push_back(InFileForm(std::exchange(lines_, {})));
  lines_.append(line).push_back('\n');
  has_errors_ |= severity == Severity::kError;
}

void ErrorSink::Continue(std::string_view text) {
  if (empty()) return;
  lines_.back() = ' ';
  lines_.append(text).push_back('\n');
}

ToolResult ErrorSink::Verdict() const {
  if (has_errors_) return ToolResult::kFailure;
  return empty() ? ToolResult::kSuccess : ToolResult::kWarnings;
}

platform::Result<> ErrorSink::Store() const {
  platform::Result<platform::Bytes> old = platform::Bytes{};
  if (old_lines_ == OldLines::kKeep) old = platform::ReadFile(path_);
  if (!old && old.error() != platform::Error::kNotFound) return old.error();
  const std::string latest = InFileForm(lines_);

  std::vector<std::string_view> contents;
  if (old) contents.push_back(platform::AsText(*old));
  contents.insert(contents.end(), pieces_.begin(), pieces_.end());
  contents.push_back(latest);
  return platform::ReplaceFile(path_, contents);
}

bool ErrorSink::Finish() const {
  const platform::Result<> stored = Store();
  if (stored) return true;
  for (const std::string& piece : pieces_) {
    for (const std::string_view line : platform::Lines(piece)) PostStatusToPcm(StatusCode::kError, line);
  }
  for (const std::string_view line : platform::Lines(lines_)) PostStatusToPcm(StatusCode::kError, line);
  ShowWarningBox(platform::Format(text::kCannotWriteErrorList, path_, platform::ErrorText(stored.error())),
                 text::kErrorCaption);
  return false;
}

}  // namespace pexin::synthesis
