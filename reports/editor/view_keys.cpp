/*
 * Turns keys and typed characters into caret moves and edits. OnKeyDown sends editing keys to
 * their methods and asks Destination or CtrlDestination where a navigation key leads; an empty
 * answer becomes a beep, anything else goes to MoveCaretTo. OnChar handles characters separately
 * and picks between cutting a line, indenting and typing. The editing methods open an undo record
 * first and save lines in it before changing them.
 */
#include <algorithm>
#include <utility>

#include "reports/editor/edit_view.h"
#include "reports/editor/texts.h"
#include "reports/text/words.h"

namespace pexin::reports {
namespace {

// Ctrl+Y arrives as an ASCII control character, and Y is the 25th letter.
constexpr char kCtrlY = 25;

// At the start of a word FindWordStart gives back `col` itself, so the search is repeated one
// column to the left to reach the word before. Column 0 stays 0.
int PreviousWord(std::string_view text, int col) {
  const int start = FindWordStart(text, col);
  return start == col && col > 0 ? FindWordStart(text, col - 1) : start;
}

// Skips the spaces after the word: in "ab  cd", a word end of 2 leads to 4. With nothing but
// spaces left the search gives npos, which min turns into the end of the line.
int NextWord(std::string_view text, int col) {
  return static_cast<int>(std::min(text.find_first_not_of(' ', FindWordEnd(text, col)), text.size()));
}

// Both arguments are evaluated before the call, so `to` must be computable even at the edge, where
// it is thrown away.
std::optional<TextPos> Unless(bool at_edge, TextPos to) { return at_edge ? std::nullopt : std::optional(to); }

}  // namespace

void KEditView::OnKeyDown(Key key, Modifiers modifiers) {
  ShowStatusText(FormatResString(RES_READY));
  switch (key) {
    case Key::kOther:
      break;
    case Key::kInsert:
      m_insertMode = !m_insertMode;
      break;
    case Key::kBackspace:
      if (!RefuseIfReadOnly()) Backspace(modifiers.ctrl);
      break;
    case Key::kEnter:
      if (!RefuseIfReadOnly()) BreakLine();
      break;
    case Key::kDelete:
      if (modifiers.shift) CopyToClipboard();
      DeleteForward(modifiers.ctrl);
      break;
    default:
      // The destinations are worked out from m_caret, so it has to be brought in line with the
      // selection first.
      SyncCaretToSelection();
      if (const auto to = modifiers.ctrl ? CtrlDestination(key, modifiers) : Destination(key, modifiers)) {
        MoveCaretTo(*to, modifiers.shift);
      } else {
        Beep();
      }
  }
}

// Where a navigation key leads; nowhere at the edges of the text.
std::optional<TextPos> KEditView::Destination(Key key, Modifiers modifiers) const {
  const auto [line, col] = m_caret;
  const auto [start, end] = m_selection;
  const bool leaves_selection = HasSelection() && !modifiers.shift;
  switch (key) {
    case Key::kPageUp:
      return Unless(m_caret == TextPos{}, {line - GetVisibleLineCount(), 0});
    case Key::kPageDown:
      return Unless(m_caret == EndOfLine(LastLine()), {line + GetVisibleLineCount(), 0});
    case Key::kHome:
      return TextPos{line, 0};
    case Key::kEnd:
      return EndOfLine(line);
    case Key::kLeft:
      if (leaves_selection) return start;
      if (col > 0) return TextPos{line, col - 1};
      return Unless(line == 0, EndOfLine(ClampLine(line - 1)));
    case Key::kRight:
      if (leaves_selection) return end;
      if (m_caret < EndOfLine(line)) return TextPos{line, col + 1};
      return Unless(line == LastLine(), {line + 1, 0});
    case Key::kUp:
      return leaves_selection ? TextPos{start.line - 1, 0} : Unless(line == 0, {line - 1, kKeepX});
    case Key::kDown:
      return leaves_selection ? TextPos{end.line + 1, 0} : Unless(line == LastLine(), {line + 1, kKeepX});
    default:
      return std::nullopt;
  }
}

std::optional<TextPos> KEditView::CtrlDestination(Key key, Modifiers modifiers) const {
  const bool leaves_selection = HasSelection() && !modifiers.shift;
  // Without a selection to leave, both ends collapse to the caret, so the cases below need no
  // distinction between leaving and extending.
  const auto [start, end] = leaves_selection ? m_selection : TextRange{m_caret, m_caret};
  const TextPos end_of_text = EndOfLine(LastLine());
  switch (key) {
    case Key::kPageUp:
      return Unless(m_caret == TextPos{}, {m_topLine, 0});
    case Key::kPageDown:
      return Unless(m_caret == end_of_text, EndOfLine(ClampLine(m_topLine + GetVisibleLineCount() - 1)));
    case Key::kHome:
      return TextPos{};
    case Key::kEnd:
      return end_of_text;
    case Key::kLeft:
      return TextPos{start.line, PreviousWord(m_lines[start.line].text, start.col)};
    case Key::kRight:
      return TextPos{end.line, NextWord(m_lines[end.line].text, end.col)};
    case Key::kUp:
      return Unless(!leaves_selection && m_caret == TextPos{}, {start.line, 0});
    case Key::kDown:
      return Unless(!leaves_selection && m_caret == end_of_text,
                    std::min(TextPos{end.line + 1, 0}, end_of_text));
    default:
      return std::nullopt;
  }
}

void KEditView::OnChar(char ch, Modifiers modifiers) {
  if (RefuseIfReadOnly()) return;
  if (ch == kCtrlY && modifiers.ctrl) {
    CutLine();
  } else if (ch == '\t' && HasSelection()) {
    IndentSelection(modifiers.shift);
  } else if (ch == '\t' || (ch >= ' ' && ch <= '~')) {
    TypeChar(ch);
  }
}

void KEditView::Backspace(bool to_word_start) {
  const auto [line, col] = m_caret;
  if (HasSelection()) {
    DeleteSelection();
  } else if (col > 0) {
    // Looking from col - 1 makes the deletion reach the previous word when the caret stands right
    // at the start of one.
    const int from = to_word_start ? FindWordStart(m_lines[line].text, col - 1) : col - 1;
    ReplaceInLine(BeginEdit(), {line, from}, col - from, {});
    MoveCaretTo({line, from}, false);
  } else if (line > 0) {
    JoinWithNextLine(line - 1);
    EnsureCaretVisible();
  } else {
    Beep();
  }
}

void KEditView::BreakLine() {
  KEditUndoRecord record = BeginEdit();
  std::string indent;
  if (m_autoIndent) {
    const std::string& text = m_lines[m_caret.line].text;
    // Only blanks left of the caret are copied: with two leading tabs and the caret in column 1,
    // the new line gets one tab.
    indent.assign(text.begin(), std::find_if_not(text.begin(), text.begin() + m_caret.col, IsBlank));
  }
  MoveCaretTo(InsertTextLines(std::move(record), m_caret, {"", indent}), false);
}

void KEditView::CutLine() {
  // The last line has no line after it, so there the selection stops at the end of the text.
  SetSelection({m_caret.line, 0}, std::min(TextPos{m_caret.line + 1, 0}, EndOfLine(LastLine())));
  CopyToClipboard();
  DeleteForward();
}

void KEditView::IndentSelection(bool outdent) {
  // The line range is read before DropSelection takes the selection away. The last line counts
  // even if the selection ends in its column 0.
  const int first = m_selection.start.line;
  const int last = m_selection.end.line;
  DropSelection();
  KEditUndoRecord record = BeginEdit();
  for (int index = first; index <= last; ++index) {
    record.SaveChangedLine(m_lines, index);
    KEditLine& line = m_lines[index];
    if (!outdent) {
      line.InsertChar(0, '\t');
    } else if (!line.text.empty() && IsBlank(line.text.front())) {
      line.DeleteChars(0, 1);
    }
  }
  EndEdit(std::move(record), first, last - first + 1);
  SetSelection({first, 0}, EndOfLine(last));
}

void KEditView::TypeChar(char ch) {
  // Decided before BeginEdit, while the selection still shows whether the character replaces it or
  // overwrites the one at the caret.
  const bool overwrite = !m_insertMode && !HasSelection();
  KEditUndoRecord record = BeginEdit();
  const TextPos at = m_caret;
  // Wrapping happens only when typing at the end of a line, and a wrap column of 0 turns it off. A
  // line without a blank to break at simply grows past the column.
  const bool past_wrap_column = m_wrapColumn != 0 && at.col >= m_wrapColumn && at == EndOfLine(at.line);
  const std::size_t blank = past_wrap_column ? m_lines[at.line].text.find_last_of(" \t") : std::string::npos;
  if (blank == std::string::npos) {
    ReplaceInLine(std::move(record), at, overwrite ? 1 : 0, {&ch, 1});
    MoveCaretTo({at.line, at.col + 1}, false);
    return;
  }
  record.SaveChangedLine(m_lines, at.line);
  record.SaveInsertedLines(at.line + 1, 1);
  // The tail must be copied before Truncate removes it. With wrap column 10, typing 'd' after
  // "hello worl" finds the blank at 5, puts "world" on a new line and leaves "hello"; the blank
  // itself is dropped.
  m_lines.Insert(at.line + 1, {KEditLine(m_lines[at.line].text.substr(blank + 1) + ch)});
  m_lines[at.line].Truncate(static_cast<int>(blank));
  EndEdit(std::move(record), at.line, 2);
  MoveCaretTo(EndOfLine(at.line + 1), false);
}

std::string KEditView::PositionIndicator() const { return PositionText(m_caret.line + 1, m_caret.col + 1); }

std::string KEditView::ReadOnlyIndicator() const {
  return m_readOnly ? FormatResString(RES_READ_ONLY) : std::string();
}

}  // namespace pexin::reports
