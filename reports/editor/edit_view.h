#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "reports/editor/canvas.h"
#include "reports/editor/edit_window.h"
#include "reports/editor/line_output.h"
#include "reports/editor/log_font.h"
#include "reports/text/line_list.h"
#include "reports/text/text_io.h"
#include "reports/text/undo.h"

namespace pexin::reports {

inline constexpr int kDefaultTabSize = 8;

// A plain-text editor that knows no toolkit: events come in through the On... functions, and whatever it
// needs of the screen it asks of an EditWindow. Whenever an operation returns, the text has at least one
// line and the caret and the selection lie within it.
//
// Each section below is implemented in the view_*.cpp file of the same name.
class KEditView {
 public:
  static constexpr std::string_view kVersion = "KEditView ver. 1.4";
  // As a column: the end of the line for SetSelection, the caret's present x for MoveCaretTo.
  static constexpr int kEndOfLine = -1;
  static constexpr int kKeepX = -1;

  // `window` outlives the view and is first used by OnInitialUpdate or SetEditFont.
  explicit KEditView(EditWindow& window);
  KEditView(const KEditView&) = delete;
  KEditView& operator=(const KEditView&) = delete;
  virtual ~KEditView() = default;

  // Options. Call Redraw after changing one that shows.
  bool m_readOnly = false;
  bool m_insertMode = true;
  bool m_autoIndent = false;
  bool m_lineNumbers = false;
  bool m_selMargin = false;
  int m_wrapColumn = 0;   // typing at a line's end beyond this column wraps the last word; 0 is off
  int m_markedLine = -1;  // gets a red arrow in the margin
  Color m_textColor = kBlack;
  Color m_backColor = kWhite;
  std::string m_findText;
  std::string m_replaceText;
  bool m_matchCase = false;
  bool m_searchDown = true;

  platform::WindowHandle MainWindow() const { return window_.MainWindow(); }

  // Text.
  const LineList& Lines() const { return m_lines; }
  int LineCount() const { return m_lines.Count(); }
  bool IsModified() const { return m_undoRing.IsModified(); }
  void MarkSaved() { m_undoRing.MarkSaved(); }
  void ClearText();
  // `text` becomes the only line, or a new last line.
  void SetText(std::string_view text, bool replace_all);
  // Loads. An exception of the source leaves the editor as it was. When memory runs out the user is told,
  // the lines read so far become the text, and the result is false.
  bool SerializeText(const ByteSource& source);
  // Stores.
  std::string SerializeText() const { return StoreLines(m_lines); }
  // For an embedding view that colours its text.
  void DecorateLine(int line, std::vector<KEditSpan> spans, bool zigzag);

  // Paint.
  const LogFont& EditFont() const { return m_font; }
  void SetEditFont(const LogFont& font);
  int TabSize() const { return m_tabSize; }
  void SetTabSize(int columns);
  int GetLineHeight() const { return m_metrics.line_height; }
  int GetVisibleLineCount() const;
  int GetLineNumberDigits() const;
  int GetLeftMargin() const;
  TextRuns RunsOf(int line) const;
  void OnDraw(Canvas& canvas, Rect area) const;
  void Redraw();

  // Caret.
  TextPos Caret() const { return m_caret; }
  TextRange Selection() const { return m_selection; }
  bool HasSelection() const { return !m_selection.Empty(); }
  bool IsInSelection(TextPos pos) const { return m_selection.Contains(pos); }
  // Both clamp their arguments to the text.
  void MoveCaretTo(TextPos to, bool extend);
  void SetSelection(TextPos start, TextPos end);
  TextPos HitTest(Point point) const;

  // Scroll.
  int TopLine() const { return m_topLine; }
  int ScrollX() const { return m_scrollX; }
  void OnInitialUpdate();
  void OnSize() { UpdateScrollBars(); }
  void OnVScroll(ScrollCode code, int position = 0);
  void OnHScroll(ScrollCode code, int position = 0);
  void ScrollBy(int pixels_right, int lines_down);

  // Edit.
  TextLines GetSelectionLines() const { return m_lines.GetText(m_selection); }
  std::string GetSelectionText() const;  // its first line
  void CopyToClipboard();
  bool CanPaste() const { return !m_readOnly && window_.HasClipboardText(); }
  void PasteFromClipboard() { PasteLines(SplitClipboardText(window_.ClipboardText())); }
  void PasteLines(const TextLines& lines);
  void DeleteForward(bool to_word_end = false);
  bool CanUndo() const { return !m_readOnly && m_undoRing.CanUndo(); }
  bool CanRedo() const { return !m_readOnly && m_undoRing.CanRedo(); }
  void Undo();
  void Redo();

  // Bookmarks.
  void ToggleBookmark();
  void PrevBookmark() { GoToBookmark(-1); }
  void NextBookmark() { GoToBookmark(+1); }
  void ClearAllBookmarks();
  bool HasBookmarks() const;

  // Keys.
  void OnKeyDown(Key key, Modifiers modifiers);
  void OnChar(char ch, Modifiers modifiers);
  std::string PositionIndicator() const;
  std::string ReadOnlyIndicator() const;

  // Mouse.
  void OnLButtonDown(Point point);
  void OnLButtonDblClk(Point point);
  void OnLButtonUp(Point point, Modifiers modifiers);
  void OnRButtonDown(Point point);
  void OnMouseMove(Point point, Modifiers modifiers);
  // Ends a selection or a drag whose button is still down; nothing is dropped.
  void OnKillFocus();

  // Find.
  void OpenFindReplaceDialog(FindDialogKind kind);
  void OnFindReplace(FindAction action, FindOptions options);
  void FindNext();

 protected:
  // Hooks for an embedding view.
  virtual void ShowStatusText(std::string_view /*text*/) {}
  virtual void OnFindStringChanged(std::string_view /*text*/) {}

 private:
  // What the left button is doing while it is down.
  enum class MouseState { kIdle, kSelecting, kSelectingLines, kDragPending, kDragging };

  // Text.
  int LastLine() const { return LineCount() - 1; }
  TextPos EndOfLine(int line) const { return {line, Length(m_lines[line].text)}; }
  void ReplaceLines(LineList lines);

  // Paint.
  int GetLineNumberWidth() const;
  int RowOf(int line) const;
  void DrawLineNumbers(Canvas& canvas, int first, int end) const;
  void DrawMarginMarkers(Canvas& canvas, int first, int end) const;
  void DrawMarginMarker(Canvas& canvas, int line, Color color) const;
  void DrawLines(Canvas& canvas, int first, int end) const;
  void DrawZigzag(Canvas& canvas, int line) const;
  void RedrawLines(int first, int last);
  void RedrawAllLines() { RedrawLines(m_topLine, m_topLine + GetVisibleLineCount()); }

  // Caret.
  int ClampLine(int line) const;
  TextPos Clamp(TextPos pos) const;
  int WidthBefore(TextPos pos) const;
  int GetXFromColumn(TextPos pos) const { return GetLeftMargin() + WidthBefore(pos); }
  int GetColumnFromX(int line, int window_x) const;
  void UpdateCaretPos();
  void DropSelection() { SetSelection(m_caret, m_caret); }
  void ExtendSelection(TextPos to);
  void SyncCaretToSelection();

  // Scroll.
  int LastTopLine() const;
  int ScrollShift() const;
  int ScrollRangeEnd() const;
  int ScaleScrollPos(int index) const { return index >> ScrollShift(); }
  int UnscaleScrollPos(int position) const;
  ScrollBar VerticalBar() const;
  void ScrollTo(int x, int top_line);
  void EnsureLineVisible(int line);
  void EnsureCaretVisible();
  void UpdateScrollBars();

  // Edit.
  bool RefuseIfReadOnly();
  KEditUndoRecord BeginEdit();
  void EndEdit(KEditUndoRecord record, int first, int count);
  // Brings caret, selection and window up to date after `count` lines from `first` on have changed.
  void AfterChange(int first, int count);
  void ReplaceInLine(KEditUndoRecord record, TextPos at, int count, std::string_view chars);
  void JoinWithNextLine(int line);
  void DeleteSelection();
  TextPos InsertTextLines(KEditUndoRecord record, TextPos at, const TextLines& lines);
  void ApplyRecord(KEditUndoRecord& record, bool undo);

  // Bookmarks.
  void GoToBookmark(int step);

  // Keys.
  std::optional<TextPos> Destination(Key key, Modifiers modifiers) const;
  std::optional<TextPos> CtrlDestination(Key key, Modifiers modifiers) const;
  void Backspace(bool to_word_start);
  void BreakLine();
  void CutLine();
  void IndentSelection(bool outdent);
  void TypeChar(char ch);

  // Mouse.
  bool InMargin(Point point) const { return point.x < GetLeftMargin(); }
  void OnSetCursor(Point point);
  bool AutoScrollVertically(int y);
  void AutoScrollHorizontally(int x);
  void ExtendLineSelection(int line);
  void Drop(TextPos at, bool copy);
  TextPos AdjustDropPoint(TextPos at) const;

  // Find.
  bool SelectionIsFindText() const;
  std::optional<TextPos> Search(TextPos from);
  void ReplaceCurrent();
  void ReplaceAll();
  std::size_t ReplaceInAllLines(KEditUndoRecord& record);
  void ReportNotFound(FindDialogKind kind);
  void CloseFindDialog();

  EditWindow& window_;
  LineList m_lines;
  UndoRing m_undoRing;

  LogFont m_font;
  FontMetrics m_metrics;
  int m_tabSize = 4;
  int m_tabWidth = 1;
  mutable int m_lineNumberDigits = 2;  // never shrinks
  int m_shownLineCount = 0;            // at the last Redraw

  TextPos m_caret;
  TextRange m_selection;
  bool m_caretAtEnd = false;  // which end of the selection moves when it is extended
  int m_topLine = 0;
  int m_scrollX = 0;

  MouseState m_mouse = MouseState::kIdle;
  bool m_findDialogOpen = false;
  FindDialogKind m_findDialogKind = FindDialogKind::kFind;
};

}  // namespace pexin::reports
