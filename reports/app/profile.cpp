/*
 * Keeps the view's settings and the list of recent files in the program's ini file. The view reads
 * its settings when it is created and writes them when it is destroyed, while the document changes
 * the recent list after each load or save. Nothing is cached here: every call goes to the file, so
 * a list changed by another instance is seen.
 */
#include "reports/app/profile.h"

#include "platform/file.h"
#include "platform/ini.h"
#include "reports/editor/edit_view.h"

namespace pexin::reports {
namespace {

constexpr std::string_view kProfile = "REPORTVU.INI";

constexpr std::string_view kGeneral = "General";
constexpr std::string_view kSelMargin = "SelMargin";
constexpr std::string_view kTabStops = "TabStops";
constexpr std::string_view kLineNumbers = "LineNumbers";
constexpr std::string_view kFont = "Font";
constexpr std::string_view kShowPropFonts = "ShowPropFonts";

constexpr std::string_view kRecentSection = "Recent File List";

int ReadNumber(std::string_view key, int if_missing) {
  return platform::ReadIniInteger(kProfile, kGeneral, key, if_missing);
}

LogFont ReadProfileFont(std::string_view section, std::string_view key, const LogFont& fallback) {
  return DecodeFont(platform::ReadIni(kProfile, section, key, "")).value_or(fallback);
}

void WriteProfileFont(platform::IniDocument& profile, std::string_view section, std::string_view key,
                      const LogFont& font) {
  profile.Set(section, key, EncodeFont(font));
}

// Keys count from 1: index 0 gives File1, and the last index, 3, gives File4.
std::string RecentKey(int index) { return "File" + std::to_string(index + 1); }

std::vector<std::string> RecentFilesOf(const platform::IniDocument& profile) {
  std::vector<std::string> paths;
  for (int index = 0; index < kRecentFileCount; ++index) {
    const auto path = profile.Get(kRecentSection, RecentKey(index));
    // Gaps are skipped, so File1 and File3 alone give a list of two, which the next update stores
    // as File1 and File2.
    if (path && !path->empty()) paths.emplace_back(*path);
  }
  return paths;
}

void UpdateRecentFiles(std::string_view path, bool put_first) {
  platform::UpdateIni(kProfile, [&](platform::IniDocument& profile) {
    std::vector<std::string> paths = RecentFilesOf(profile);
    // Removing the path first prevents duplicates, even when the same file is spelled differently.
    // The plain comparison also matches a path whose file no longer exists.
    std::erase_if(
        paths, [path](const std::string& other) { return other == path || platform::SameFile(other, path); });
    if (put_first) paths.emplace(paths.begin(), path);
    // Without this, a list shortened from four to three would leave its old File4 behind.
    profile.RemoveSection(kRecentSection);
    // A new path put before four others makes five, and the last of them, the oldest, is dropped.
    for (int index = 0; index < kRecentFileCount && index < std::ssize(paths); ++index) {
      profile.Set(kRecentSection, RecentKey(index), paths[index]);
    }
    return true;
  });
}

}  // namespace

ViewSettings ReadViewSettings(const LogFont& fallback_font) {
  // Without stored values the margin is shown and line numbers are off. Any number but 0 counts as
  // on.
  return {.selection_margin = ReadNumber(kSelMargin, 1) != 0,
          .tab_size = ReadNumber(kTabStops, kDefaultTabSize),
          .line_numbers = ReadNumber(kLineNumbers, 0) != 0,
          .font = ReadProfileFont(kGeneral, kFont, fallback_font)};
}

void WriteViewSettings(const ViewSettings& settings) {
  platform::UpdateIni(kProfile, [&settings](platform::IniDocument& profile) {
    // A bool becomes "1" or "0" here, which ReadNumber turns back into a number.
    profile.Set(kGeneral, kSelMargin, std::to_string(settings.selection_margin));
    profile.Set(kGeneral, kTabStops, std::to_string(settings.tab_size));
    profile.Set(kGeneral, kLineNumbers, std::to_string(settings.line_numbers));
    WriteProfileFont(profile, kGeneral, kFont, settings.font);
    return true;
  });
}

bool ReadShowProportionalFonts() { return ReadNumber(kShowPropFonts, 0) != 0; }

void WriteShowProportionalFonts(bool show) {
  platform::WriteIni(kProfile, kGeneral, kShowPropFonts, std::to_string(show));
}

std::vector<std::string> RecentFiles() { return RecentFilesOf(*platform::LoadIni(kProfile)); }
void AddRecentFile(std::string_view path) { UpdateRecentFiles(path, true); }
void RemoveRecentFile(std::string_view path) { UpdateRecentFiles(path, false); }

}  // namespace pexin::reports
