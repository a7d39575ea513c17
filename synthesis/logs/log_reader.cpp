/*
 * Cuts a log into lines, and lines into tokens. LogReader keeps the unread text in one buffer,
 * with position_ at its start; NextLine() searches there and calls ReadPiece() until a line end
 * turns up or nothing more comes. Lines and their tokens are views, so a caller must copy what it
 * keeps beyond the next line.
 */
#include "synthesis/logs/log_reader.h"

#include <algorithm>
#include <array>

#include "platform/text.h"

namespace pexin::synthesis {
namespace {

constexpr size_t kPieceSize = 16 << 10;

}  // namespace

std::optional<LogReader> LogReader::Open(std::string_view path) {
  auto file = platform::File::Open(path, platform::Access::kRead, platform::Creation::kOpenExisting,
                                   platform::Mode::kText);
  if (!file) return std::nullopt;
  return LogReader(*std::move(file));
}

std::optional<std::string_view> LogReader::NextLine() {
  size_t end = text_.find('\n', position_);
  while (end == text_.npos) {
    // ReadPiece() moves the unread text to index 0, so the new piece begins at `searched`. With
    // "ab\ncd" and position_ 3 that is 2, and "cd" is not searched twice.
    const size_t searched = text_.size() - position_;
    if (!ReadPiece()) break;
    end = text_.find('\n', searched);
  }
  if (position_ == text_.size()) return std::nullopt;
  // A last line without a line end leaves `end` at npos; substr() then takes all that is left.
  const std::string_view line = std::string_view(text_).substr(position_, end - position_);
  position_ = std::min(position_ + line.size() + 1, text_.size());
  return line;
}

bool LogReader::NextLineStartsWith(char c) {
  return (position_ < text_.size() || ReadPiece()) && text_[position_] == c;
}

bool LogReader::ReadPiece() {
  if (!file_.is_open() || failed_) return false;
  text_.erase(0, std::exchange(position_, 0));
  std::array<uint8_t, kPieceSize> piece;
  const platform::Result<size_t> count = file_.Read(piece);
  // A failure is final: later calls return before they touch the file.
  failed_ = !count;
  if (failed_) return false;
  text_ += platform::AsText({piece.data(), *count});
  return *count > 0;
}

std::string_view TokenReader::Next(std::string_view delimiters) {
  rest_ = platform::TrimLeft(rest_, delimiters);
  const std::string_view token = rest_.substr(0, rest_.find_first_of(delimiters));
  // Takes one delimiter only, so further ones stay in rest(). The minimum covers a token that ends
  // the line.
  rest_.remove_prefix(std::min(token.size() + 1, rest_.size()));
  return token;
}

}  // namespace pexin::synthesis
