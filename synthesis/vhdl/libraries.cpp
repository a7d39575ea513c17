/*
 * Reads and writes the libraries of an option-file section, one key per library with its files as
 * the value. JoinFiles and SplitFiles must agree on blanks and double quotes, or a saved list
 * would load as other paths.
 */
#include "synthesis/vhdl/libraries.h"

#include <algorithm>

#include "platform/ini.h"
#include "platform/text.h"

namespace pexin::synthesis {
namespace {

constexpr std::string_view kBlanks = " \t";

// Blanks separate the files of a list, so a path that holds one stands in double quotes.
std::string JoinFiles(std::vector<std::string> files) {
  for (std::string& file : files) {
    if (file.find_first_of(kBlanks) != file.npos) file = '"' + file + '"';
  }
  return platform::Join(files, " ");
}

std::vector<std::string> SplitFiles(std::string_view list) {
  std::vector<std::string> files;
  while (!(list = platform::TrimLeft(list, kBlanks)).empty()) {
    // For "a b.vhd" in quotes followed by c.vhd, the quoted branch takes the 7 characters up to
    // the closing quote and drops 8, which leaves the blank and c.vhd for the next round.
    const bool quoted = list.starts_with('"');
    if (quoted) list.remove_prefix(1);
    const std::string_view file = list.substr(0, list.find_first_of(quoted ? "\"" : kBlanks));
    if (!file.empty()) files.emplace_back(file);
    // The last file has no delimiter behind it, so the count is capped at what is left.
    list.remove_prefix(std::min(file.size() + 1, list.size()));
  }
  return files;
}

}  // namespace

std::vector<std::string> LoadAliasFiles(std::string_view option_file, std::string_view section,
                                        std::string_view name) {
  return SplitFiles(platform::ReadIni(option_file, section, name, ""));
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
  // Clearing first makes a library that the user has removed disappear from the options as well.
  options.RemoveSection(section);
  for (const AliasItem& library : libraries) {
    if (library.custom == custom && !library.files.empty()) {
      options.Set(section, library.name, JoinFiles(library.files));
    }
  }
}

bool IsStorableLibraryName(std::string_view name) {
  // An INI reader would take a leading '[' for a section and ';' for a comment, while '=' or a
  // line break would end the key early.
  name = platform::Trim(name);
  return !name.empty() && name.front() != '[' && name.front() != ';' &&
         name.find_first_of("=\r\n") == name.npos;
}

}  // namespace pexin::synthesis
