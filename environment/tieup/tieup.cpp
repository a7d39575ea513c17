/*
 * Holds the windows and directories that the host names and hands them out by code. A directory
 * query looks at the named ones first, then for sheets at the current project's directory. Text
 * results go through Fill.
 */
#include "shared/tieup.h"

#include <map>
#include <string>

#include "platform/export_guard.h"
#include "platform/ini.h"
#include "platform/path.h"
#include "platform/text.h"

namespace pexin::tieup {
namespace {

std::map<int16_t, uint16_t> named_windows;
// An empty text counts as not named, so setting one brings back the default.
std::map<int16_t, std::string> named_directories;

std::string ProductIni() { return platform::JoinPath(platform::kWindowsDirectory, "pexin.ini"); }

// Takes two steps: the product's ini names the directory of projects, and current.pdf there, read
// as an ini file, names the project's own.
std::string ProjectDirectory() {
  const std::string projects = platform::ReadIni(ProductIni(), "Paths", "PROJECTS", "");
  if (projects.empty()) return {};
  return platform::ReadIni(platform::JoinPath(projects, "current.pdf"), "project", "directory", "");
}

// Empty when there is none.
std::string DirectoryFor(int16_t code) {
  const auto named = named_directories.find(code);
  if (named != named_directories.end() && !named->second.empty()) return named->second;
  return code == kSheetDirectory ? ProjectDirectory() : std::string();
}

// Gives the whole text or fails. The size is checked before the cast, which would make a negative
// one huge.
bool Fill(std::string_view text, char* buffer, int16_t size) {
  return buffer && size > 0 && platform::CopyWhole(text, {buffer, static_cast<size_t>(size)});
}

}  // namespace

extern "C" {

int16_t GET_QUORIN_INI_FILENAME(char* path, int16_t size) {
  return platform::Guard<int16_t>(0, [&] { return Fill(ProductIni(), path, size); });
}

void ADD_BACKSLASH(char* path) { platform::AppendBackslash(path); }

uint16_t TIEUP_GET_WINDOW(int16_t role) {
  const auto named = named_windows.find(role);
  return named == named_windows.end() ? 0 : named->second;
}

int16_t TIEUP_GET_DIRECTORY(int16_t code, char* directory, int16_t size) {
  return platform::Guard<int16_t>(0, [&] {
    const std::string found = DirectoryFor(code);
    // Tested before the backslash is added, since the result might no longer be empty after it.
    return !found.empty() && Fill(platform::WithBackslash(found), directory, size);
  });
}

void TIEUP_SET_WINDOW(int16_t role, uint16_t window) {
  platform::Guard([&] { named_windows[role] = window; });
}

void TIEUP_SET_DIRECTORY(int16_t code, const char* directory) {
  platform::Guard([&] { named_directories[code] = platform::TextOf(directory); });
}

}  // extern "C"

}  // namespace pexin::tieup
