/*
 * Finds the borders of words and punctuation runs by sorting bytes into three classes and walking
 * until the class changes.
 */
#include "reports/text/words.h"

#include "reports/text/line.h"

namespace pexin::reports {
namespace {

enum class CharClass { kBlank, kPunctuation, kWord };

CharClass ClassOf(char ch) {
  constexpr std::string_view kPunctuation = R"(!"#$%&'()*+,-./:;<=>?@[\]^`{|}~)";
  if (IsBlank(ch)) return CharClass::kBlank;
  return kPunctuation.find(ch) == std::string_view::npos ? CharClass::kWord : CharClass::kPunctuation;
}

}  // namespace

bool IsBlank(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// The end of the text counts as its last character. In "ab  cd", column 6 gives 4, and column 3
// goes back over the blanks to give 0.
int FindWordStart(std::string_view text, int col) {
  if (col == Length(text)) --col;
  if (col <= 0) return 0;
  while (col > 0 && IsBlank(text[col])) --col;
  const CharClass run = ClassOf(text[col]);
  while (col > 0 && ClassOf(text[col - 1]) == run) --col;
  return col;
}

int FindWordEnd(std::string_view text, int col) {
  if (col == Length(text)) return col;
  const CharClass run = ClassOf(text[col]);
  while (col < Length(text) && ClassOf(text[col]) == run) ++col;
  return col;
}

}  // namespace pexin::reports
