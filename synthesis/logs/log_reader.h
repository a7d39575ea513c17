// Reading a tool's log: whole lines, and tokens within a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file.h"

namespace pexin::synthesis {

// Holds one piece of the file at a time.
class LogReader {
 public:
  // Nothing when the file cannot be opened.
  static std::optional<LogReader> Open(std::string_view path);
  explicit LogReader(std::string text) : text_(std::move(text)) {}

  // The next line, of any length, without its line end. Either call ends the life of the line before.
  std::optional<std::string_view> NextLine();
  bool NextLineStartsWith(char c);

  // Whether the lines ended early because the file could not be read.
  bool failed() const { return failed_; }

 private:
  explicit LogReader(platform::File file) : file_(std::move(file)) {}
  // Drops what has been handed out and adds a piece. False at the end.
  bool ReadPiece();

  platform::File file_;
  std::string text_;
  size_t position_ = 0;
  bool failed_ = false;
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
