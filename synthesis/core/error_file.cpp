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
  ErrorSink sink;
  sink.Add({.file = file, .code = is_error ? "E0" : "W0", .text = text});
  if (!sink.AppendTo(error_file))
    ShowWarningBox(text, is_error ? text::kErrorCaption : text::kWarningCaption);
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

void ErrorSink::Add(const Message& message) {
  const std::string_view letter = message.severity == Severity::kError ? "E" : "W";
  AddLine(message.severity, platform::Format("%s %s %d:%s:%s", message.file, message.line, message.column,
                                             message.code.empty() ? letter : message.code, message.text));
}

void ErrorSink::AddLine(Severity severity, std::string_view line) {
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

bool ErrorSink::Replace(std::string_view error_file) const { return WriteTextFile(error_file, lines_); }

bool ErrorSink::AppendTo(std::string_view error_file) const { return AppendTextFile(error_file, lines_); }

}  // namespace pexin::synthesis
