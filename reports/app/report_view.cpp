/*
 * Carries out the editing commands on top of KEditView and links the view to its stored settings,
 * the frame's dialogs and the project manager. A command goes through Execute, which asks
 * IsEnabled first and then calls the editor or one of the private methods. Dialogs are reached
 * through the frame and return nothing when cancelled, which ends the command without a change.
 * OnCreate must run before the view is used, since it loads the font, tab size, margin and line
 * numbers that OnDestroy writes back.
 */
#include "reports/app/report_view.h"

#include "msglog/mailbox.h"
#include "platform/text.h"
#include "reports/app/profile.h"
#include "reports/editor/texts.h"

namespace pexin::reports {
namespace {

constexpr std::string_view kNoProjectManager = "Project Manager not started.";
constexpr std::string_view kLineOutOfRange = "Line number out of range.";

void ShowProjectManager() {
  if (const platform::WindowHandle manager = mailbox::FindProjectManager()) {
    platform::BringToTop(manager);
  }
}

}  // namespace

LogFont Preferences::Font(int dpi) const {
  // A negative height means the height of the characters rather than of the whole line cell, as in
  // a Windows LOGFONT. For example, 12 points at 96 dpi are 16 pixels and give -16.
  return {.height = -PointsToPixels(points, dpi),
          .weight = bold ? kBoldWeight : kNormalWeight,
          .italic = italic,
          .underline = underline,
          .strike_out = strike_out,
          .face = face};
}

// Auto-indent is not part of ViewSettings, so it keeps the value that the editor starts with.
void CReportvuView::OnCreate(const LogFont& default_font) {
  const ViewSettings settings = ReadViewSettings(default_font);
  m_selMargin = settings.selection_margin;
  m_lineNumbers = settings.line_numbers;
  SetEditFont(settings.font);
  SetTabSize(settings.tab_size);
}

void CReportvuView::OnDestroy() const {
  WriteViewSettings({.selection_margin = m_selMargin,
                     .tab_size = TabSize(),
                     .line_numbers = m_lineNumbers,
                     .font = EditFont()});
}

bool CReportvuView::IsEnabled(Command command) const {
  using enum Command;
  switch (command) {
    case kUndo:
      return CanUndo();
    case kRedo:
      return CanRedo();
    case kCut:
      return !m_readOnly && HasSelection();
    case kCopy:
    case kDelete:
      return HasSelection();
    case kPaste:
      return CanPaste();
    case kFindNext:
      return !m_findText.empty();
    case kReplace:
      return !m_readOnly;
    case kPreviousBookmark:
    case kNextBookmark:
    case kClearBookmarks:
      return HasBookmarks();
    case kProjectManager:
      return mailbox::FindProjectManager() != 0;
    // Commands handled elsewhere must come out as enabled. Find in Project does too, and warns by
    // itself when no project manager runs.
    default:
      return true;
  }
}

bool CReportvuView::IsChecked(Command command) const {
  return (command == Command::kReadOnly && m_readOnly) || (command == Command::kLineNumbers && m_lineNumbers);
}

void CReportvuView::Execute(Command command) {
  // Checked again here, so a disabled command does nothing however it was issued, and the cases
  // below may rely on it, such as Cut on a selection being there.
  if (!IsEnabled(command)) return;
  using enum Command;
  switch (command) {
    case kUndo:
      return Undo();
    case kRedo:
      return Redo();
    case kCut:
      // The copy has to come first, while the selection still exists.
      CopyToClipboard();
      return DeleteForward();
    case kCopy:
      return CopyToClipboard();
    case kPaste:
      return PasteFromClipboard();
    case kDelete:
      return DeleteForward();
    case kSelectAll:
      return SetSelection({}, {LineCount() - 1, kEndOfLine});
    case kReadOnly:
      m_readOnly = !m_readOnly;
      return;
    case kFind:
      return OpenFindReplaceDialog(FindDialogKind::kFind);
    case kFindNext:
      return FindNext();
    case kReplace:
      return OpenFindReplaceDialog(FindDialogKind::kReplace);
    case kFindInProject:
      return FindInProject();
    case kGoTo:
      return GoTo();
    case kToggleBookmark:
      return ToggleBookmark();
    case kPreviousBookmark:
      return PrevBookmark();
    case kNextBookmark:
      return NextBookmark();
    case kClearBookmarks:
      return ClearAllBookmarks();
    case kLineNumbers:
      m_lineNumbers = !m_lineNumbers;
      return Redraw();
    case kPreferences:
      return EditPreferences();
    case kProjectManager:
      return ShowProjectManager();
    default:
      return;
  }
}

void CReportvuView::GoTo() {
  // Asks again with the rejected text until the number is valid or the dialog is cancelled.
  for (auto text = frame_.AskLineNumber(""); text; text = frame_.AskLineNumber(*text)) {
    const int number = platform::LeadingInteger(*text);
    if (number >= 1 && number <= LineCount()) return MoveCaretTo({number - 1, 0}, false);
    ShowWarning(MainWindow(), kLineOutOfRange);
  }
}

void CReportvuView::FindInProject() {
  // Looked up before the dialog opens, so the user does not type a text that cannot be sent.
  const platform::WindowHandle manager = mailbox::FindProjectManager();
  if (manager == 0) return ShowWarning(MainWindow(), kNoProjectManager);
  if (const auto text = frame_.AskProjectFindText(GetSelectionText())) mailbox::RequestFind(manager, *text);
}

void CReportvuView::EditPreferences() {
  const LogFont& font = EditFont();
  const std::optional<Preferences> chosen =
      frame_.AskPreferences({.tab_size = TabSize(),
                             .auto_indent = m_autoIndent,
                             .show_margin = m_selMargin,
                             .face = font.face,
                             .points = PixelsToPoints(frame_.CharacterHeight(font), frame_.Dpi()),
                             .bold = font.weight != kNormalWeight,
                             .italic = font.italic != 0,
                             .underline = font.underline != 0,
                             .strike_out = font.strike_out != 0,
                             .show_proportional = ReadShowProportionalFonts()});
  if (!chosen) return;
  // Written to the profile at once, because the view has no member for it. The margin, font and
  // tab size reach the profile in OnDestroy.
  WriteShowProportionalFonts(chosen->show_proportional);
  m_autoIndent = chosen->auto_indent;
  m_selMargin = chosen->show_margin;
  SetEditFont(chosen->Font(frame_.Dpi()));
  SetTabSize(chosen->tab_size);
}

}  // namespace pexin::reports
