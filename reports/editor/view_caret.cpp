/*
 * Maps between text positions and window coordinates, and moves the caret and the selection.
 * MoveCaretTo clamps the target, scrolls it into view and then extends or drops the selection.
 * Both ways end in SetSelection, which redraws the affected lines and places the window's caret,
 * so scrolling has to come first. `m_caretAtEnd` links the caret to the selection by telling which
 * end moves.
 */
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "reports/editor/edit_view.h"

namespace pexin::reports {

int KEditView::ClampLine(int line) const { return std::clamp(line, 0, LastLine()); }

// The line is clamped first because it decides the largest column: {99, 5} in three lines, the
// last of 2 bytes, becomes {2, 2}.
TextPos KEditView::Clamp(TextPos pos) const {
  const TextPos end = EndOfLine(ClampLine(pos.line));
  return {end.line, std::clamp(pos.col, 0, end.col)};
}

int KEditView::WidthBefore(TextPos pos) const {
  return m_metrics.Advance(0, std::string_view(m_lines[pos.line].text).substr(0, pos.col), m_tabWidth);
}

// Picks the column border nearest to the x. With letters 10 wide and a target of 14, the borders
// at 10 and 20 are 4 and 6 away, so the result is 1; a tie goes to the left.
int KEditView::GetColumnFromX(int line, int window_x) const {
  const std::string_view text = m_lines[line].text;
  const int target = window_x + m_scrollX - GetLeftMargin();
  int best = 0;
  int best_x = 0;
  for (int col = 0, x = 0; col < Length(text) && x < target; ++col) {
    x = m_metrics.Advance(x, text.substr(col, 1), m_tabWidth);
    if (std::abs(x - target) < std::abs(best_x - target)) {
      best = col + 1;
      best_x = x;
    }
  }
  return best;
}

TextPos KEditView::HitTest(Point point) const {
  const int row = point.y / GetLineHeight();
  if (row < 0) return {m_topLine, 0};
  if (row >= GetVisibleLineCount()) return EndOfLine(ClampLine(m_topLine + GetVisibleLineCount() - 1));
  const int line = ClampLine(m_topLine + row);
  return {line, GetColumnFromX(line, point.x)};
}

void KEditView::UpdateCaretPos() {
  const Point top = {GetXFromColumn(m_caret) - m_scrollX, RowOf(m_caret.line)};
  // While text is dragged the caret marks where it would be dropped.
  const bool shown = (!HasSelection() || m_mouse == MouseState::kDragging) && top.x >= GetLeftMargin();
  window_.PlaceCaret(shown ? std::optional(top) : std::nullopt);
}

void KEditView::MoveCaretTo(TextPos to, bool extend) {
  // Has to be resolved while `m_caret` still holds the old position, whose x is to be kept.
  if (to.col == kKeepX) to.col = GetColumnFromX(ClampLine(to.line), GetXFromColumn(m_caret) - m_scrollX);
  // The old caret position becomes the anchor of the new selection.
  if (extend && !HasSelection()) m_selection = {m_caret, m_caret};
  m_caret = Clamp(to);
  EnsureCaretVisible();
  if (extend) {
    ExtendSelection(m_caret);
  } else {
    DropSelection();
  }
}

void KEditView::SetSelection(TextPos start, TextPos end) {
  // Negative values are resolved before Clamp, which would turn them into 0.
  if (end.line < 0) end.line = start.line;
  if (end.col < 0) end = EndOfLine(ClampLine(end.line));
  const TextRange old = std::exchange(m_selection, {Clamp(start), Clamp(end)});
  // The old range is redrawn as well, so that lines no longer selected lose their inverted
  // colours.
  for (const TextRange& range : {old, m_selection}) {
    if (!range.Empty()) RedrawLines(range.start.line, range.end.line);
  }
  UpdateCaretPos();
}

void KEditView::ExtendSelection(TextPos to) {
  // The anchor is the end that stays. With columns 5 to 9 selected and the caret at the end,
  // extending to 2 keeps 5, clears `m_caretAtEnd` and selects 2 to 5.
  const TextPos anchor = m_caretAtEnd ? m_selection.start : m_selection.end;
  if (to != anchor) m_caretAtEnd = anchor < to;
  SetSelection(std::min(anchor, to), std::max(anchor, to));
}

void KEditView::SyncCaretToSelection() {
  if (HasSelection()) m_caret = m_caretAtEnd ? m_selection.end : m_selection.start;
}

}  // namespace pexin::reports
