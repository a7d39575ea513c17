// Any text is an ini file. Saving it keeps its keys, and a key that is accepted reads back and changes no
// other.
#include <cstdlib>

#include "platform/bytes.h"
#include "platform/ini_document.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace platform = pexin::platform;
  const std::vector<std::string_view> fields = platform::Split(platform::AsText({data, size}), '\f');
  const platform::IniDocument before(fields[0]);
  platform::IniDocument changed(fields[0]);
  const bool set = fields.size() >= 4 && changed.Set(fields[1], fields[2], fields[3]);
  const platform::IniDocument after(changed.ToText());

  if (set && after.Get(fields[1], fields[2]) != changed.Get(fields[1], fields[2])) std::abort();
  for (const std::string& section : before.Sections()) {
    for (const auto& [key, value] : before.Entries(section)) {
      const bool was_set = set && platform::EqualsNoCase(key, platform::Trim(fields[2]));
      if (!was_set && after.Get(section, key) != value) std::abort();
    }
  }
  return 0;
}
