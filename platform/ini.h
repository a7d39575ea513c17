// Ini files. A file named without drive and directory lies in kWindowsDirectory; a missing file reads as
// empty. Reads come from a cache that notices every change of the file. A write is locked against other
// writers, atomic, and visible to other processes when it returns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_document.h"

namespace pexin::platform {

// The file as it is now; never null.
std::shared_ptr<const IniDocument> LoadIni(std::string_view file);

std::optional<std::string> ReadIni(std::string_view file, std::string_view section, std::string_view key);
std::string ReadIni(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view if_missing);
// The number that the value begins with (0 when there is none); `if_missing` also for an empty value.
int32_t ReadIniInteger(std::string_view file, std::string_view section, std::string_view key,
                       int32_t if_missing);
// In file order.
std::vector<std::string> ReadIniKeys(std::string_view file, std::string_view section);

// What a power cut may do to a write that has returned. Either way the file is wholly old or wholly new.
enum class Durability {
  kLasting,
  kMayBeUndone,  // Saves one of two waits for the disk; for keys that mean nothing after a restart.
};

// Reads, changes and writes the file under its lock, so any number of keys change in one step. When `change`
// returns false nothing is written and the result is false. `change` must not write ini files itself. The
// file's directory must exist; only kWindowsDirectory is made on demand.
bool UpdateIni(std::string_view file, const std::function<bool(IniDocument&)>& change,
               Durability durability = Durability::kLasting);

bool WriteIni(std::string_view file, std::string_view section, std::string_view key, std::string_view value);
bool RemoveIniKey(std::string_view file, std::string_view section, std::string_view key);
bool RemoveIniSection(std::string_view file, std::string_view section);

// The registry is an ini file. A section is a key's whole path with backslashes, such as
// "HKEY_CLASSES_ROOT\DIOEDA\Products"; the key's unnamed value has the empty name.
inline constexpr std::string_view kRegistryFile = "registry.ini";

}  // namespace pexin::platform
