#pragma once

#include <optional>
#include <string_view>

namespace pexin::symbols {

// Hands out the lines of a text with their line feeds. A longer line than `max_length` comes as several, and
// each is cut at a NUL.
class LineReader {
 public:
  explicit LineReader(std::string_view text, size_t max_length = 255)
      : rest_(text), max_length_(max_length) {}

  std::optional<std::string_view> Next() {
    if (rest_.empty()) return std::nullopt;
    std::string_view line = rest_.substr(0, max_length_);
    if (const size_t end = line.find('\n'); end != std::string_view::npos) line = line.substr(0, end + 1);
    rest_.remove_prefix(line.size());
    return line.substr(0, line.find('\0'));
  }

  std::optional<std::string_view> ReadNonBlankLine() {
    auto line = Next();
    while (line && line->find_first_not_of(" \t\n") == std::string_view::npos) line = Next();
    return line;
  }

 private:
  std::string_view rest_;
  size_t max_length_;
};

}  // namespace pexin::symbols
