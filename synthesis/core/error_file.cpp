#include "synthesis/core/error_file.h"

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
  if (error_file.empty()) return;

  const bool is_error = code == StatusCode::kError;
  ErrorSink sink(error_file, ErrorSink::OldLines::kKeep);
  sink.Add({.file = file, .code = is_error ? "E0" : "W0", .text = text});
  if (!sink.Finish()) ShowWarningBox(text, is_error ? text::kErrorCaption : text::kWarningCaption);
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
  if (lines_.size() >= kPieceSize) {
    WritePiece();
    lines_.clear();
  }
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

bool ErrorSink::Finish() {
  WritePiece();
  return !failed_ && file_.Close();
}

void ErrorSink::WritePiece() {
  if (!failed_ && !file_.is_open()) {
    const platform::Creation creation = old_lines_ == OldLines::kKeep ? platform::Creation::kOpenOrCreate
                                                                      : platform::Creation::kCreateOrEmpty;
    auto file = platform::File::Open(path_, platform::Access::kAppend, creation, platform::Mode::kText);
    if (file) file_ = *std::move(file);
  }
  failed_ = failed_ || !file_.is_open() || !file_.Write(lines_);
}

}  // namespace pexin::synthesis
