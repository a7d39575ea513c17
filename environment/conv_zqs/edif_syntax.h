// The parenthesised forms that an EDIF file is made of.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pexin::conv {

struct Form {
  enum class Kind : char { kWord, kString, kList };

  Kind kind = Kind::kWord;
  int line = 0;
  std::string_view text;    // of a list: its keyword; of a string: as written between the quotes
  std::vector<Form> items;  // of a list: what follows the keyword

  // Keywords have no case.
  bool Is(std::string_view keyword) const;
  // The first item that is such a list, or null.
  const Form* Find(std::string_view keyword) const;
  // These throw BadNetlist when the item is missing.
  const Form& Get(std::string_view keyword) const;
  const Form& Item(size_t index) const;

  // A word as it is; a string with its %...% escapes resolved.
  std::string Text() const;
};

// The file's one list, whose texts point into `text`. Throws BadNetlist.
Form ParseForms(std::string_view text);

}  // namespace pexin::conv
