#include "shared/interact.h"

#include <algorithm>
#include <cstdio>

#include "platform/export_guard.h"
#include "platform/text.h"

namespace pexin::interact {
namespace {

INTERACT_SINK installed_sink{};

const char* SeverityPrefix(int16_t severity) {
  if (severity == kSeverityError) return "error: ";
  return severity == kSeverityWarning ? "warning: " : "";
}

const char* KindPrefix(int16_t kind) {
  if (kind == kLogError) return "error: ";
  return kind == kLogWarning ? "warning: " : "";
}

// Senders without message numbers pass a placeholder.
bool IsNumber(std::string_view text) { return std::ranges::any_of(text, platform::IsDigit); }

void PrintLine(std::string line, std::string_view text) {
  line.append(platform::TrimRight(text)).push_back('\n');
  std::fputs(line.c_str(), stderr);
}

void ShowMessage(const INTERACT_MSG& message) {
  if (installed_sink.show_message) return installed_sink.show_message(installed_sink.context, &message);
  PrintLine(SeverityPrefix(message.severity), message.text);
}

void LogLine(int16_t kind, const char* title, const char* number, const char* text) {
  if (installed_sink.log_line)
    return installed_sink.log_line(installed_sink.context, kind, title, number, text);
  std::string sender = title;
  if (IsNumber(platform::TextOf(number))) sender.append(" ").append(number);
  PrintLine(sender + ": " + KindPrefix(kind), text);
}

}  // namespace

extern "C" {

void INTERACT_SHOW_MESSAGE(const INTERACT_MSG* message) {
  if (message && message->text) platform::Guard([&] { ShowMessage(*message); });
}

void INTERACT_LOG_LINE(int16_t kind, const char* title, const char* number, const char* text) {
  if (text) platform::Guard([&] { LogLine(kind, title ? title : "", number, text); });
}

void INTERACT_SET_SINK(const INTERACT_SINK* sink) { installed_sink = sink ? *sink : INTERACT_SINK{}; }

}  // extern "C"

}  // namespace pexin::interact
