// Every edit is one undo record: BeginEdit opens it and deletes the selection, the operation saves the lines
// it is about to touch and changes them, and EndEdit pushes the record.

#include <algorithm>
#include <utility>

#include "reports/editor/edit_view.h"
#include "reports/editor/texts.h"
#include "reports/text/words.h"

namespace pexin::reports {

std::string KEditView::GetSelectionText() const {
  if (!HasSelection()) return {};
  const TextPos end = std::min(m_selection.end, EndOfLine(m_selection.start.line));
  return m_lines[end.line].text.substr(m_selection.start.col, end.col - m_selection.start.col);
}

void KEditView::CopyToClipboard() {
  if (HasSelection()) window_.SetClipboardText(JoinClipboardText(GetSelectionLines()));
}

void KEditView::PasteLines(const TextLines& lines) {
  if (lines.empty() || m_readOnly) return;
  KEditUndoRecord record = BeginEdit();
  // BeginEdit has already moved the caret to the start of a deleted selection, so the text goes in
  // there. Opening the record inside this call would leave open which caret is read.
  MoveCaretTo(InsertTextLines(std::move(record), m_caret, lines), false);
}

void KEditView::DeleteForward(bool to_word_end) {
  if (RefuseIfReadOnly()) return;
  if (HasSelection()) {
    DeleteSelection();
  } else if (m_caret < EndOfLine(m_caret.line)) {
    const int count = to_word_end ? FindWordEnd(m_lines[m_caret.line].text, m_caret.col) - m_caret.col : 1;
    // Nothing is selected here, so BeginEdit leaves the caret alone and the order of evaluating
    // the arguments doesn't matter.
    ReplaceInLine(BeginEdit(), m_caret, count, {});
  } else if (m_caret.line < LastLine()) {
    JoinWithNextLine(m_caret.line);
  } else {
    Beep();
  }
}

void KEditView::Undo() {
  if (CanUndo()) ApplyRecord(m_undoRing.StepBack(), true);
}

void KEditView::Redo() {
  if (CanRedo()) ApplyRecord(m_undoRing.StepForward(), false);
}

bool KEditView::RefuseIfReadOnly() {
  if (m_readOnly) Beep();
  return m_readOnly;
}

// The record is created with the caret as it was before the edit, and the selected text is saved
// before it is deleted. A caller must read `m_caret` only afterwards, and has to pass the record
// on to EndEdit, or the deletion can't be undone.
KEditUndoRecord KEditView::BeginEdit() {
  KEditUndoRecord record(m_caret);
  if (HasSelection()) {
    const TextRange range = m_selection;
    record.SaveSelection(m_lines, range);
    m_lines.DeleteText(range);
    // Nothing of the first line is left in front of the cut, so its flags go too, a bookmark
    // included.
    if (range.start.col == 0) m_lines[range.start.line].flags = 0;
    m_caret = range.start;
    m_selection = {m_caret, m_caret};
    AfterChange(m_caret.line, 1);
    EnsureCaretVisible();
  }
  return record;
}

void KEditView::EndEdit(KEditUndoRecord record, int first, int count) {
  m_undoRing.PushUndoRecord(std::move(record));
  AfterChange(first, count);
}

// Compares with the line count at the last Redraw rather than before the edit, so it also works
// when called twice in one edit, by BeginEdit and by EndEdit.
void KEditView::AfterChange(int first, int count) {
  m_caret = Clamp(m_caret);
  m_selection = {m_caret, m_caret};
  if (LineCount() != m_shownLineCount) {
    Redraw();  // rows have moved, and the line numbers may need more room
  } else {
    RedrawLines(first, first + count);  // a zigzag reached into the row below
    UpdateScrollBars();
  }
}

void KEditView::ReplaceInLine(KEditUndoRecord record, TextPos at, int count, std::string_view chars) {
  // The line is saved first, as the record needs its old state.
  record.SaveChangedLine(m_lines, at.line);
  m_lines[at.line].ReplaceChars(at.col, count, chars);
  EndEdit(std::move(record), at.line, 1);
}

// Needs a line behind `line` and no selection, since BeginEdit would delete that and could shift
// the lines.
void KEditView::JoinWithNextLine(int line) {
  KEditUndoRecord record = BeginEdit();
  record.SaveChangedLine(m_lines, line);
  record.SaveRemovedLines(m_lines, line + 1);
  // Taken before the deletion, while this is still the seam. The range from here to column 0 of
  // the next line holds just the line break.
  m_caret = EndOfLine(line);
  m_lines.DeleteText({m_caret, {line + 1, 0}});
  EndEdit(std::move(record), line, 2);
}

void KEditView::DeleteSelection() {
  KEditUndoRecord record = BeginEdit();
  // BeginEdit has done all the deleting. It runs in a statement of its own so that `m_caret.line`
  // is read after the caret has moved.
  EndEdit(std::move(record), m_caret.line, 0);
}

// `lines` must not be empty. The first joins the line at `at` and the others become new lines:
// three lines make one changed and two inserted. The caret isn't moved behind the text; the caller
// does that with the position returned.
TextPos KEditView::InsertTextLines(KEditUndoRecord record, TextPos at, const TextLines& lines) {
  const int count = static_cast<int>(lines.size());
  record.SaveChangedLine(m_lines, at.line);
  record.SaveInsertedLines(at.line + 1, count - 1);
  m_lines.InsertTextLines(at, lines);
  EndEdit(std::move(record), at.line, count);
  return EndOfText(at, lines);
}

// Works on the record where it is and pushes no new one, so stepping back and forth adds nothing
// to the undo ring. The whole view is redrawn, as the record may have touched more than the
// caret's line.
void KEditView::ApplyRecord(KEditUndoRecord& record, bool undo) {
  if (undo) {
    record.Undo(m_lines, m_caret);
  } else {
    record.Redo(m_lines, m_caret);
  }
  m_caret = Clamp(m_caret);
  m_selection = {m_caret, m_caret};
  Redraw();
}

}  // namespace pexin::reports
