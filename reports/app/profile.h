// What the program remembers between runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/editor/log_font.h"

namespace pexin::reports {

struct ViewSettings {
  bool selection_margin;
  int tab_size;
  bool line_numbers;
  LogFont font;
};

// `fallback_font` stands in for a font value that is missing or cannot be read.
ViewSettings ReadViewSettings(const LogFont& fallback_font);
void WriteViewSettings(const ViewSettings& settings);

bool ReadShowProportionalFonts();
void WriteShowProportionalFonts(bool show);

// The files opened or saved last, the latest first. The list is shared by all running instances.
inline constexpr int kRecentFileCount = 4;
std::vector<std::string> RecentFiles();
void AddRecentFile(std::string_view path);
void RemoveRecentFile(std::string_view path);

}  // namespace pexin::reports
