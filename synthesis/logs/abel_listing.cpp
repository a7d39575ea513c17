// The listing of the ABEL compilers. Beside messages of one line it has groups that echo the source:
//
//      12 |  q := a ^ ;
//                     ^
//   Syntax Error 1039: a message, which
//      may go on in one indented line

#include <algorithm>
#include <optional>
#include <string>

#include "platform/text.h"
#include "synthesis/logs/converters.h"

namespace pexin::synthesis {
namespace {

constexpr size_t kNone = std::string_view::npos;

std::optional<std::string_view> TextAfter(std::string_view line, std::string_view mark) {
  const size_t position = line.find(mark);
  if (position == kNone) return std::nullopt;
  return line.substr(position + mark.size());
}

// The position of the bar, when one character stands between it and the number that the line begins with.
std::optional<size_t> EchoBar(std::string_view line) {
  const size_t bar = line.find('|');
  const size_t number = line.find_first_not_of(' ');
  if (bar == kNone || !platform::IsDigit(line[number])) return std::nullopt;
  if (line.find_first_not_of("0123456789", number) + 1 != bar) return std::nullopt;
  return bar;
}

void ReadEchoGroup(LogReader& log, int32_t source_line, size_t bar, std::string_view label,
                   ErrorSink& messages) {
  auto line = log.NextLine();
  while (line && line->empty()) line = log.NextLine();
  if (!line) return;

  const size_t caret = line->find('^');
  if (caret != kNone) line = log.NextLine();
  if (!line || line->find(": ") == kNone) return;

  messages.Add({.file = label,
                .line = std::to_string(source_line),
                .column = caret == kNone ? 0 : static_cast<int32_t>(caret - std::min(caret, bar)),
                .text = *line});
  if (log.NextLineStartsWith(' ')) messages.Continue(platform::TrimLeft(*log.NextLine(), " "));
}

}  // namespace

void ParseAbelListing(LogReader& log, ErrorSink& messages, std::string_view label) {
  while (const auto line = log.NextLine()) {
    if (line->starts_with("Fatal Error")) {
      messages.Add({.file = label, .text = *line});
    } else if (const auto error = TextAfter(*line, "Error: ")) {
      messages.Add({.file = label, .text = *error});
    } else if (const auto warning = TextAfter(*line, "Warning: ")) {
      messages.Add({.severity = ErrorSink::Severity::kWarning, .file = label, .text = *warning});
    } else if (const auto bar = EchoBar(*line)) {
      ReadEchoGroup(log, platform::LeadingInteger(*line), *bar, label, messages);
    }
  }
}

}  // namespace pexin::synthesis
