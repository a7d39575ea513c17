#include "synthesis/vhdl/libraries.h"

#include "platform/ini.h"
#include "platform/text.h"

namespace pexin::synthesis {

std::vector<std::string> LoadAliasFiles(std::string_view option_file, std::string_view section,
                                        std::string_view name) {
  const std::string value = platform::ReadIni(option_file, section, name, "");
  const std::vector<std::string_view> files = platform::Tokens(value);
  return {files.begin(), files.end()};
}

std::vector<AliasItem> LoadVhdlLibraries(std::string_view option_file, std::string_view section) {
  std::vector<AliasItem> libraries;
  for (const std::string& name : platform::ReadIniKeys(option_file, section)) {
    libraries.push_back({name, LoadAliasFiles(option_file, section, name)});
  }
  return libraries;
}

void SaveVhdlLibraries(platform::IniDocument& options, std::string_view section,
                       const std::vector<AliasItem>& libraries, bool custom) {
  options.RemoveSection(section);
  for (const AliasItem& library : libraries) {
    if (library.custom == custom && !library.files.empty()) {
      options.Set(section, library.name, platform::Join(library.files, " "));
    }
  }
}

bool IsStorableLibraryName(std::string_view name) {
  name = platform::Trim(name);
  return !name.empty() && name.front() != '[' && name.front() != ';' &&
         name.find_first_of("=\r\n") == name.npos;
}

}  // namespace pexin::synthesis
