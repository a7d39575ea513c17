// Reading a tool's log: whole lines, and tokens within a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pexin::synthesis {

class LogReader {
 public:
  // Nothing when the file cannot be read.
  static std::optional<LogReader> Open(std::string_view path);
  explicit LogReader(std::string text) : text_(std::move(text)) {}

  // The next line, of any length, without its line end. It stays valid as long as the reader.
  std::optional<std::string_view> NextLine();
  bool NextLineStartsWith(char c) const { return position_ < text_.size() && text_[position_] == c; }

 private:
  std::string text_;
  size_t position_ = 0;
};

class TokenReader {
 public:
  explicit TokenReader(std::string_view line) : rest_(line) {}

  // Skips delimiters, then takes a token with the one delimiter that ends it. Empty when there is none.
  std::string_view Next(std::string_view delimiters = " \t\r");
  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
};

}  // namespace pexin::synthesis
