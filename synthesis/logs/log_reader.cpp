#include "synthesis/logs/log_reader.h"

#include <algorithm>

#include "platform/file.h"
#include "platform/text.h"

namespace pexin::synthesis {

std::optional<LogReader> LogReader::Open(std::string_view path) {
  auto text = platform::ReadFileText(path);
  if (!text) return std::nullopt;
  return LogReader(*std::move(text));
}

std::optional<std::string_view> LogReader::NextLine() {
  if (position_ >= text_.size()) return std::nullopt;
  const std::string_view rest = std::string_view(text_).substr(position_);
  const std::string_view line = rest.substr(0, rest.find('\n'));
  position_ += line.size() + 1;
  return line;
}

std::string_view TokenReader::Next(std::string_view delimiters) {
  rest_ = platform::TrimLeft(rest_, delimiters);
  const std::string_view token = rest_.substr(0, rest_.find_first_of(delimiters));
  rest_.remove_prefix(std::min(token.size() + 1, rest_.size()));
  return token;
}

}  // namespace pexin::synthesis
