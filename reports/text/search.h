#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "reports/text/line_list.h"

namespace pexin::reports {

// A text to look for, which is not empty. A match never spans lines.
class SearchPattern {
 public:
  SearchPattern(std::string_view text, bool match_case);

  bool Equals(std::string_view text) const;

  // The first match that starts at or after `from`.
  std::optional<TextPos> SearchDown(const LineList& lines, TextPos from) const;
  // The last match that ends at or before `limit`.
  std::optional<TextPos> SearchUp(const LineList& lines, TextPos limit) const;

  // Writes `text` with every match replaced to `result` and returns the number of matches. What was put in
  // is not searched again.
  int Replace(std::string_view text, std::string_view replacement, std::string& result) const;

 private:
  // `text` as it is compared; valid until the next call.
  std::string_view Comparable(std::string_view text) const;

  bool match_case_;
  mutable std::string lowered_;
  std::string pattern_;
};

}  // namespace pexin::reports
