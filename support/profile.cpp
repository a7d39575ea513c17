/*
 * Reads and writes settings through the platform's ini functions. The suite and project functions
 * only choose the file and pass on to the general ones. The project file's path is asked for on
 * each call, so nothing here holds on to an earlier project.
 */
#include "support/profile.h"

#include "msglog/mailbox.h"
#include "platform/ini.h"
#include "platform/path.h"
#include "support/format.h"
#include "support/paths.h"

namespace pexin::support {

std::string ReadProfileString(std::string_view section, std::string_view key, std::string_view if_missing,
                              std::string_view file) {
  return platform::ReadIni(file, section, key, if_missing);
}

std::vector<std::string> ReadProfileKeys(std::string_view section, std::string_view file) {
  return platform::ReadIniKeys(file, section);
}

bool WriteProfileInt(std::string_view section, std::string_view key, int32_t value, std::string_view file) {
  return platform::WriteIni(file, section, key, FormatInt(value));
}

std::string GetIniFileName() { return std::string(mailbox::kProductIni); }

std::string ReadSuiteIni(std::string_view section, std::string_view key, std::string_view if_missing) {
  return ReadProfileString(section, key, if_missing, GetIniFileName());
}

std::string GetCurrentProjectFile() { return mailbox::ProjectFile(); }

std::string ReadProjectSetting(std::string_view section, std::string_view key, std::string_view if_missing) {
  return ReadProfileString(section, key, if_missing, GetCurrentProjectFile());
}

bool WriteProjectSettingInt(std::string_view section, std::string_view key, int32_t value) {
  return WriteProfileInt(section, key, value, GetCurrentProjectFile());
}

std::string GetProjectDir() { return platform::WithBackslash(ReadProjectSetting("project", "directory")); }

std::string ProjectRelativeName(std::string_view path) {
  return std::string(SameDirectory(GetProjectDir(), path) ? FileNamePtr(path) : path);
}

}  // namespace pexin::support
