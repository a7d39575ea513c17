/*
 * Holds the fixed tables from which the menus, the toolbar and the keyboard shortcuts are built. A
 * Command value ties them together: a toolbar button or key names just the command, while its
 * label, prompt and tool tip stand in the menu item. The shortcut after the tab in a label is
 * separate from the accelerator table, so a changed key has to be edited in both. An empty entry
 * is a separator, because Command defaults to kSeparator.
 */
#include "reports/app/commands.h"

namespace pexin::reports {
namespace {

using enum Command;

// The fourth string is the tool tip. Commands with a toolbar button have one, and items such as
// Save As leave it empty.
constexpr MenuItem kFileItems[] = {
    {kNew, "&New\tCtrl+N", "Start a new document", "New"},
    {kOpen, "&Open...\tCtrl+O", "Open a report or another text file", "Open"},
    {kSave, "&Save\tCtrl+S", "Save the document", "Save"},
    {kSaveAs, "Save &As...", "Save the document under another name"},
    {},
    {kPrint, "&Print...\tCtrl+P", "Print the document", "Print"},
    {kPrintPreview, "Print Pre&view", "Show the pages as they will be printed"},
    {kPrintSetup, "P&rint Setup...", "Choose the paper and the margins"},
    {},
    {kSend, "S&end", "Send the document by mail"},
    {},
    {kRecentFile, "Recent File", "Open this document"},
    {},
    {kExit, "E&xit", "Leave the program; asks before changes are lost"},
};

// Ctrl+A belongs to Redo, so Select All shows no shortcut. Read Only passes an empty tool tip just
// to reach the checkable flag behind it.
constexpr MenuItem kEditItems[] = {
    {kUndo, "&Undo\tCtrl+Z", "Undo the last action", "Undo"},
    {kRedo, "&Redo\tCtrl+A", "Redo the action that was undone last", "Redo"},
    {},
    {kCut, "Cu&t\tCtrl+X", "Move the selection to the clipboard", "Cut"},
    {kCopy, "&Copy\tCtrl+C", "Copy the selection to the clipboard", "Copy"},
    {kPaste, "&Paste\tCtrl+V", "Insert the clipboard's text", "Paste"},
    {kDelete, "&Delete\tDel", "Delete the selection"},
    {kSelectAll, "&Select All", "Select the whole document"},
    {},
    {kReadOnly, "Read &Only", "Protect the text against changes", "", true},
};

// F3 is shown beside Find Next, but the key issues kFindAgain, which acts differently while the
// find box has the focus.
constexpr MenuItem kSearchItems[] = {
    {kFind, "&Find...\tAlt+F3", "Find the specified text"},
    {kFindNext, "Find &Next\tF3", "Repeat the last search"},
    {kReplace, "&Replace...", "Replace one text with another"},
    {},
    {kFindInProject, "Find in &Project...\tF5", "Finds selected text in current project"},
    {},
    {kGoTo, "&Go To...\tCtrl+G", "Move to a line by its number"},
    {},
    {kToggleBookmark, "&Toggle Bookmark\tCtrl+F2", "Toggles a bookmark for the current line",
     "Toggle Bookmark"},
    {kPreviousBookmark, "&Previous Bookmark\tShift+F2", "Moves to the line containing the previous bookmark",
     "Previous Bookmark"},
    {kNextBookmark, "Next &Bookmark\tF2", "Moves to the line containing the next bookmark", "Next Bookmark"},
    {kClearBookmarks, "&Clear All Bookmarks", "Clears all bookmarks in the text", "Clear All Bookmarks"},
};

constexpr MenuItem kViewItems[] = {
    {kToolbar, "&Toolbar", "Show or hide the toolbar", "", true},
    {kStatusBar, "&Status Bar", "Show or hide the status bar", "", true},
    {kLineNumbers, "&Line Numbers", "Show or hide the line numbers", "", true},
};

constexpr MenuItem kToolsItems[] = {
    {kPreferences, "&Preferences...", "Change the editor's settings and font"},
    {kProjectManager, "&Project Manager", "Switch to the project manager"},
};

constexpr MenuItem kHelpItems[] = {{kAbout, "&About Report Browser", "Show the program's version", "About"}};

// The items are spans over the arrays above, so those must keep static storage.
constexpr Menu kMenus[] = {{"&File", kFileItems}, {"&Edit", kEditItems},   {"&Search", kSearchItems},
                           {"&View", kViewItems}, {"&Tools", kToolsItems}, {"&Help", kHelpItems}};

// An empty entry leaves the separator's width to the style. The two of width 12 set the find box
// apart, so box and gaps take 12 + 150 + 12 = 174.
constexpr ToolbarItem kToolbarItems[] = {
    {kNew},           {kOpen},         {kSave},          {},       {kPrint}, {},
    {kCut},           {kCopy},         {kPaste},         {},       {kUndo},  {kRedo},
    {kSeparator, 12}, {kFindBox, 150}, {kSeparator, 12}, {kAbout},
};

// A command may have several keys, as Cut has Ctrl+X and Shift+Del. The flag marks keys that a
// text field also understands, so that Ctrl+V pastes into the find box while the user types there.
constexpr Accelerator kAccelerators[] = {
    {"Ctrl+N", kNew},
    {"Ctrl+O", kOpen},
    {"Ctrl+S", kSave},
    {"Ctrl+P", kPrint},
    {"Ctrl+Z", kUndo, true},
    {"Alt+Backspace", kUndo, true},
    {"Ctrl+A", kRedo, true},
    {"Ctrl+X", kCut, true},
    {"Shift+Del", kCut, true},
    {"Ctrl+C", kCopy, true},
    {"Ctrl+Ins", kCopy, true},
    {"Ctrl+V", kPaste, true},
    {"Shift+Ins", kPaste, true},
    {"Alt+F3", kFind},
    {"F3", kFindAgain},
    {"F5", kFindInProject},
    {"Ctrl+G", kGoTo},
    {"Ctrl+F2", kToggleBookmark},
    {"Shift+F2", kPreviousBookmark},
    {"F2", kNextBookmark},
};

}  // namespace

// The spans refer to constant arrays that last as long as the program, so callers may keep them.
std::span<const Menu> Menus() { return kMenus; }
std::span<const ToolbarItem> ToolbarItems() { return kToolbarItems; }
std::span<const Accelerator> Accelerators() { return kAccelerators; }

}  // namespace pexin::reports
