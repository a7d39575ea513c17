// The program's commands, and the menus, toolbar and keys that issue them.
#pragma once

#include <span>
#include <string_view>

namespace pexin::reports {

enum class Command {
  kSeparator = 0,

  kFindNext = 32773,
  kSelectAll = 32775,
  kReadOnly = 32776,
  kGoTo = 32777,
  kLineNumbers = 32778,
  kPreferences = 32779,
  kProjectManager = 32780,
  kFindInProject = 32781,
  kFindAgain = 32784,  // for the text in the find box when that has the focus, else as kFindNext
  kToggleBookmark = 32785,
  kPreviousBookmark = 32786,
  kNextBookmark = 32787,
  kClearBookmarks = 32788,

  kNew = 57600,
  kOpen = 57601,
  kSave = 57603,
  kSaveAs = 57604,
  kPrintSetup = 57606,
  kPrint = 57607,
  kPrintPreview = 57608,
  kSend = 57611,
  kRecentFile = 57616,
  kDelete = 57632,
  kCopy = 57634,
  kCut = 57635,
  kFind = 57636,
  kPaste = 57637,
  kReplace = 57641,
  kUndo = 57643,
  kRedo = 57644,
  kAbout = 57664,
  kExit = 57665,
  kToolbar = 59392,
  kStatusBar = 59393,
  kFindBox = 61449,
};

struct MenuItem {
  Command command = Command::kSeparator;
  std::string_view label;  // a tab comes before the text of the shortcut
  std::string_view prompt;
  std::string_view tool_tip;
  bool checkable = false;
};

struct Menu {
  std::string_view title;
  std::span<const MenuItem> items;
};

struct Accelerator {
  std::string_view key;
  Command command;
  bool edits_text = false;  // such a key is left to the find box while that has the focus
};

// A button, a separator or the find box. A width, when given, is the room that the item takes along the
// toolbar, a separator's measured between its neighbours; 0 leaves it to the style.
struct ToolbarItem {
  Command command = Command::kSeparator;
  int width = 0;
};

std::span<const Menu> Menus();
std::span<const ToolbarItem> ToolbarItems();
std::span<const Accelerator> Accelerators();

// The popup menu of the editor; its labels show no shortcuts.
inline constexpr Command kPopupCommands[] = {Command::kCut, Command::kCopy, Command::kPaste};

inline constexpr std::string_view kIdlePrompt = "Ready";
inline constexpr std::string_view kToolbarCaption = "Main";
inline constexpr MenuItem kFindBoxItem = {Command::kFindBox, "", "Find the specified text", "Find"};

}  // namespace pexin::reports
