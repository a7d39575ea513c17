#include "library/formats/load_files.h"

#include <algorithm>

#include "platform/text.h"
#include "shared/library/synonyms.h"

namespace pexin::library {

SynonymLoadFile DecodeSynonymLoadFile(platform::ByteSpan file) {
  platform::ByteReader reader(file);
  const auto read_name = [&reader] { return reader.Field(kLmNameSize); };
  SynonymLoadFile entries(file.size() / sizeof(LM_SYNONYM_PAIR));
  for (SynonymEntry& entry : entries) entry = {.synonym = read_name(), .name = read_name()};
  return entries;
}

NumberedNames DecodeNumberedNames(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  NumberedNames names;
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos || text[end] != '\r') return names;
    const std::string_view line = platform::TrimLeft(platform::FieldText(text.substr(0, end)), kBlanks);
    if (line.empty()) return names;
    const size_t gap = std::min(line.find_first_of(kBlanks), line.size());
    names.lines.push_back({static_cast<int16_t>(platform::LeadingInteger(line.substr(0, gap))),
                           platform::TrimLeft(line.substr(gap), kBlanks)});
    text.remove_prefix(std::min(end + 2, text.size()));
  }
  names.complete = true;
  return names;
}

}  // namespace pexin::library
