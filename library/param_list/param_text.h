// Param_Text, the stored form of an attribute list: one line for each entry (see docs/formats.md).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "library/param_list/param_list.h"

namespace pexin::library {

struct ParsedParamText {
  std::vector<Param_Entry> entries;
  std::vector<std::string_view> complaints;  // one for each line that was skipped
};

// The text ends at its first zero byte. Over-long pins, names and values are cut.
ParsedParamText ParseParamText(std::string_view text);

// Whether the entry's line would read back as this entry: no text is too long or holds one of its separators.
bool IsStorable(const Param_Entry& entry);

// The entry's line, with its line feed.
std::string Format_Entry(const Param_Entry& entry);

}  // namespace pexin::library
