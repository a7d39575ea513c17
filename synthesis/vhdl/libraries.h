// VHDL libraries other than "work", as option files keep them: a key for each, whose value lists its files.
// Blanks separate the files, so a path cannot hold one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_document.h"

namespace pexin::synthesis {

struct AliasItem {
  std::string name;
  std::vector<std::string> files;  // In the order that the tool gets them.
  bool custom = true;              // Made by the user, who may remove it again.

  bool operator==(const AliasItem&) const = default;
};

std::vector<std::string> LoadAliasFiles(std::string_view option_file, std::string_view section,
                                        std::string_view name);
// Every key of the section, as a custom library.
std::vector<AliasItem> LoadVhdlLibraries(std::string_view option_file, std::string_view section);

// Replaces the section with the libraries that have files and are custom, or predefined, as asked.
void SaveVhdlLibraries(platform::IniDocument& options, std::string_view section,
                       const std::vector<AliasItem>& libraries, bool custom = true);

// Whether the name can be a key of an option file.
bool IsStorableLibraryName(std::string_view name);

}  // namespace pexin::synthesis
