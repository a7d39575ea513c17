// Any text gives an entity list of whole lines whose words come from the text.
#include <cstdlib>

#include "platform/bytes.h"
#include "platform/text.h"
#include "synthesis/vhdl/entity_scanner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace platform = pexin::platform;
  const std::string_view vhdl = platform::AsText({data, size});
  const std::string list = pexin::synthesis::ListEntities(vhdl);
  if (!list.empty() && list.back() != '\n') std::abort();
  for (const std::string_view line : platform::Lines(list)) {
    for (const std::string_view name : platform::Split(line, ' ')) {
      if (name.empty() || vhdl.find(name) == vhdl.npos || name.find("--") != name.npos) std::abort();
    }
  }
  return 0;
}
