// Any ini file, the product ini and the current project's description. Values and key lists are read whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pexin::support {

std::string ReadProfileString(std::string_view section, std::string_view key, std::string_view if_missing,
                              std::string_view file);
// In file order.
std::vector<std::string> ReadProfileKeys(std::string_view section, std::string_view file);
bool WriteProfileInt(std::string_view section, std::string_view key, int32_t value, std::string_view file);

// The product ini, named without its directory.
std::string GetIniFileName();
std::string ReadSuiteIni(std::string_view section, std::string_view key, std::string_view if_missing = {});

// The path of "current.pdf".
std::string GetCurrentProjectFile();
std::string ReadProjectSetting(std::string_view section, std::string_view key,
                               std::string_view if_missing = {});
bool WriteProjectSettingInt(std::string_view section, std::string_view key, int32_t value);

// With a trailing backslash; that alone when the project names no directory.
std::string GetProjectDir();
// The bare name of a file that lies directly in the project directory; any other path as it is.
std::string ProjectRelativeName(std::string_view path);

}  // namespace pexin::support
