/*
 * Finds and replaces a text within single lines. Pattern and line are folded in the same way, byte
 * for byte, so a column found in the folded copy also holds in the real line. Without match_case
 * that copy sits in one buffer per pattern object, so two threads cannot share one.
 */
#include "reports/text/search.h"

#include <algorithm>

#include "reports/text/code_page.h"

namespace pexin::reports {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

}  // namespace

// Comparable() already runs here, so match_case_ and lowered_ must stay declared before pattern_.
SearchPattern::SearchPattern(std::string_view text, bool match_case)
    : match_case_(match_case), pattern_(Comparable(text)) {}

bool SearchPattern::Equals(std::string_view text) const { return Comparable(text) == pattern_; }

std::optional<TextPos> SearchPattern::SearchDown(const LineList& lines, TextPos from) const {
  for (int line = from.line; line < lines.Count(); ++line) {
    const std::size_t col = Comparable(lines[line].text).find(pattern_, line == from.line ? from.col : 0);
    if (col != kNone) return TextPos{line, static_cast<int>(col)};
  }
  return std::nullopt;
}

std::optional<TextPos> SearchPattern::SearchUp(const LineList& lines, TextPos limit) const {
  for (int line = limit.line; line >= 0; --line) {
    std::string_view text = lines[line].text;
    // Cutting the line first keeps a match from reaching past the limit: in "abcabc" with column
    // 5, "abc" is found at 0, not at 3.
    if (line == limit.line) text = text.substr(0, limit.col);
    const std::size_t col = Comparable(text).rfind(pattern_);
    if (col != kNone) return TextPos{line, static_cast<int>(col)};
  }
  return std::nullopt;
}

int SearchPattern::Replace(std::string_view text, std::string_view replacement, std::string& result) const {
  const std::string_view comparable = Comparable(text);
  result.clear();
  int count = 0;
  std::size_t done = 0;
  for (std::size_t at = comparable.find(pattern_); at != kNone; at = comparable.find(pattern_, done)) {
    result.append(text.substr(done, at - done)).append(replacement);
    // Going on behind the match keeps matches apart: "aa" in "aaa" is replaced once, and the last
    // "a" is copied.
    done = at + pattern_.size();
    ++count;
  }
  result.append(text.substr(done));
  return count;
}

std::string_view SearchPattern::Comparable(std::string_view text) const {
  if (match_case_) return text;
  lowered_.resize(text.size());
  std::transform(text.begin(), text.end(), lowered_.begin(), LowerByte);
  return lowered_;
}

}  // namespace pexin::reports
