#pragma once

#include <string_view>

namespace pexin::reports {

// Blanks are TAB to CR and the space; punctuation is printable ASCII other than letters, digits and "_";
// every other byte belongs to words.
bool IsBlank(char ch);

// The start of the word, or of the run of punctuation, at or before `col`.
int FindWordStart(std::string_view text, int col);

// The end of the run of blanks, punctuation or word characters that `col` lies in.
int FindWordEnd(std::string_view text, int col);

}  // namespace pexin::reports
