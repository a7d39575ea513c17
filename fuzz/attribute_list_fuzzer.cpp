// Whatever is read from an attribute text can be stored, and is then stored the same way for good.

#include <cstdlib>

#include "library/param_list/param_text.h"
#include "platform/bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pexin::library;
  for (const Param_Entry& entry : ParseParamText(pexin::platform::AsText({data, size})).entries) {
    const std::string line = Format_Entry(entry);
    const ParsedParamText again = ParseParamText(line);
    if (!IsStorable(entry) || again.entries.size() != 1 || Format_Entry(again.entries[0]) != line)
      std::abort();
  }
  return 0;
}
