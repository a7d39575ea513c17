#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pexin::reports {

// 0x00BBGGRR.
using Color = std::uint32_t;

// A place between two bytes of the text. Lines and columns count from 0; one byte is one column.
struct TextPos {
  int line = 0;
  int col = 0;

  friend auto operator<=>(const TextPos&, const TextPos&) = default;
};

// From `start` up to, but not including, `end`.
struct TextRange {
  TextPos start;
  TextPos end;

  bool Empty() const { return end <= start; }
  bool Contains(TextPos pos) const { return start <= pos && pos < end; }
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

inline int Length(std::string_view text) { return static_cast<int>(text.size()); }

// A run of columns with a text colour of its own.
struct KEditSpan {
  int start = 0;
  int length = 0;
  Color color = 0;
};

enum LineFlag : std::uint8_t { KEL_ZIGZAG = 0x01, KEL_BOOKMARK = 0x02 };

// One line, without its line end. Spans are sorted and do not overlap; every change of the text drops them.
struct KEditLine {
  std::string text;
  std::vector<KEditSpan> spans;
  std::uint8_t flags = 0;

  KEditLine() = default;
  explicit KEditLine(std::string line_text) : text(std::move(line_text)) {}

  bool Has(LineFlag flag) const { return (flags & flag) != 0; }
  void Set(LineFlag flag, bool on) { flags = static_cast<std::uint8_t>(on ? flags | flag : flags & ~flag); }

  // Columns lie within 0 .. length; a count may reach past the end.
  void ReplaceChars(int col, int count, std::string_view chars) {
    text.replace(static_cast<std::size_t>(col), static_cast<std::size_t>(count), chars);
    spans.clear();
  }
  void DeleteChars(int col, int count) { ReplaceChars(col, count, {}); }
  void Truncate(int col) { DeleteChars(col, Length(text)); }
  void InsertChar(int col, char ch) { ReplaceChars(col, 0, {&ch, 1}); }
  void AppendText(std::string_view chars) { ReplaceChars(Length(text), 0, chars); }
};

}  // namespace pexin::reports
