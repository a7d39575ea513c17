/*
 * Runs the find and replace dialog and the searches it asks for. OnFindReplace first copies the
 * dialog's options into members, and the search and replace methods read them from there, so they
 * must be stored before a search starts. FindNext searches from the selection or caret and, if
 * that fails, once more from the far end of the text. The replacing methods open an undo record
 * with BeginEdit before they touch the text.
 */
#include <string>
#include <utility>

#include "platform/user_interface.h"
#include "reports/editor/edit_view.h"
#include "reports/editor/texts.h"
#include "reports/text/code_page.h"
#include "reports/text/search.h"

namespace pexin::reports {

void KEditView::OpenFindReplaceDialog(FindDialogKind kind) {
  if (kind != m_findDialogKind) CloseFindDialog();
  // A dialog of another kind was closed just above, so one that is still open has the wanted kind.
  // It is raised with the text it already holds, and the selection is not taken over.
  if (m_findDialogOpen) {
    window_.RaiseFindDialog();
    return;
  }
  if (HasSelection()) m_findText = GetSelectionText();
  m_findDialogOpen = true;
  m_findDialogKind = kind;
  window_.OpenFindDialog(kind, {m_findText, m_replaceText, m_matchCase, m_searchDown});
}

void KEditView::CloseFindDialog() {
  // The flag is cleared before the window is told, so a call that comes back here while the dialog
  // closes does nothing.
  if (std::exchange(m_findDialogOpen, false)) window_.CloseFindDialog();
}

void KEditView::OnFindReplace(FindAction action, FindOptions options) {
  m_findText = std::move(options.find_text);
  m_replaceText = std::move(options.replace_text);
  m_matchCase = options.match_case;
  m_searchDown = options.search_down;
  if (action == FindAction::kClose) {
    CloseFindDialog();
    return;
  }
  if (m_findText.empty() || (action != FindAction::kFindNext && RefuseIfReadOnly())) return;
  // Replace acts only on an occurrence that is already selected. Otherwise this step is skipped
  // and the action just finds the next one.
  if (action == FindAction::kReplace && SelectionIsFindText()) ReplaceCurrent();
  OnFindStringChanged(m_findText);
  if (action == FindAction::kReplaceAll) {
    ReplaceAll();
  } else {
    FindNext();
  }
}

bool KEditView::SelectionIsFindText() const {
  return m_selection.start.line == m_selection.end.line &&
         SearchPattern(m_findText, m_matchCase).Equals(GetSelectionText());
}

std::optional<TextPos> KEditView::Search(TextPos from) {
  const platform::WaitCursor wait;
  ShowStatusText(FormatResString(RES_SEARCHING));
  const SearchPattern pattern(m_findText, m_matchCase);
  const std::optional<TextPos> match =
      m_searchDown ? pattern.SearchDown(m_lines, from) : pattern.SearchUp(m_lines, from);
  // Coming round to the occurrence that is already selected is no find.
  return match == m_selection.start && SelectionIsFindText() ? std::nullopt : match;
}

void KEditView::FindNext() {
  if (m_findText.empty()) return;
  const TextRange from = HasSelection() ? m_selection : TextRange{m_caret, m_caret};
  // Starting behind the selection in the direction of the search passes over the current match.
  std::optional<TextPos> match = Search(m_searchDown ? from.end : from.start);
  const bool wrapped = !match;
  if (wrapped) match = Search(m_searchDown ? TextPos{} : EndOfLine(LastLine()));

  ShowStatusText(FormatResString(match && wrapped ? RES_SEARCH_WRAPPED : RES_READY));
  if (!match) {
    ReportNotFound(m_findDialogKind);
    return;
  }
  MoveCaretTo(*match, false);
  SetSelection(*match, {match->line, match->col + Length(m_findText)});
}

void KEditView::ReplaceCurrent() {
  KEditUndoRecord record = BeginEdit();
  MoveCaretTo(InsertTextLines(std::move(record), m_caret, {m_replaceText}), false);
}

void KEditView::ReplaceAll() {
  DropSelection();
  KEditUndoRecord record = BeginEdit();
  // Without a match no line has changed, so the record is dropped without EndEdit.
  const std::size_t count = ReplaceInAllLines(record);
  if (count == 0) {
    ReportNotFound(FindDialogKind::kReplace);
  } else {
    CloseFindDialog();
    EndEdit(std::move(record), 0, LineCount());
    ShowInformation(MainWindow(), std::to_string(count) + FormatResString(RES_REPLACED));
  }
  EnsureCaretVisible();
}

std::size_t KEditView::ReplaceInAllLines(KEditUndoRecord& record) {
  const platform::WaitCursor wait;
  const SearchPattern pattern(m_findText, m_matchCase);
  std::size_t total = 0;
  std::string replaced;
  for (int index = 0; index < LineCount(); ++index) {
    KEditLine& line = m_lines[index];
    const int count = pattern.Replace(line.text, m_replaceText, replaced);
    if (count == 0) continue;
    // The line must be saved before ReplaceChars overwrites it. Lines without a match were skipped
    // above and take no room in the record.
    record.SaveChangedLine(m_lines, index);
    line.ReplaceChars(0, Length(line.text), replaced);
    total += count;
  }
  return total;
}

void KEditView::ReportNotFound(FindDialogKind kind) {
  Beep();
  const ResourceText caption = kind == FindDialogKind::kFind ? RES_FIND_CAPTION : RES_REPLACE_CAPTION;
  ShowWarning(MainWindow(), FormatResString(RES_NOT_FOUND, BytesToUtf8(m_findText)),
              FormatResString(caption));
}

}  // namespace pexin::reports
