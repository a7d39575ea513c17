/*
 * Follows a mouse gesture from button down to button up through m_mouse. OnLButtonDown chooses
 * between selecting lines, selecting text and a possible drag, OnMouseMove extends the selection
 * or moves the drop point, and OnLButtonUp ends the gesture and drops the text. Near the window's
 * edges the move handler also scrolls and asks for another mouse move, so scrolling goes on while
 * the pointer rests.
 */
#include <algorithm>
#include <utility>

#include "reports/editor/edit_view.h"
#include "reports/editor/texts.h"
#include "reports/text/words.h"

namespace pexin::reports {
namespace {

// A pointer further than this outside the window scrolls by pages instead of lines.
constexpr int kSlowScrollZone = 10;

}  // namespace

void KEditView::OnLButtonDown(Point point) {
  ShowStatusText(FormatResString(RES_READY));
  const TextPos hit = HitTest(point);
  m_caretAtEnd = true;
  if (InMargin(point)) {
    m_mouse = MouseState::kSelectingLines;
    SetSelection({hit.line, 0}, EndOfLine(hit.line));
  } else if (IsInSelection(hit)) {
    // The selection is left alone, since the press may begin a drag. If the button comes up
    // without a move, OnLButtonUp treats it as a plain click and places the caret.
    m_mouse = MouseState::kDragPending;
  } else {
    m_mouse = MouseState::kSelecting;
    MoveCaretTo(hit, false);
  }
}

void KEditView::OnLButtonDblClk(Point point) {
  const auto [line, col] = HitTest(point);
  const std::string& text = m_lines[line].text;
  if (InMargin(point)) {
    SetSelection({line, 0}, EndOfLine(line));
  } else {
    SetSelection({line, FindWordStart(text, col)}, {line, FindWordEnd(text, col)});
  }
}

void KEditView::OnLButtonUp(Point point, Modifiers modifiers) {
  const MouseState state = std::exchange(m_mouse, MouseState::kIdle);
  if (state == MouseState::kDragPending) MoveCaretTo(HitTest(point), false);
  if (state == MouseState::kDragging) {
    Drop(HitTest(point), modifiers.ctrl);
    UpdateCaretPos();
  }
  OnSetCursor(point);
}

void KEditView::OnKillFocus() {
  if (std::exchange(m_mouse, MouseState::kIdle) != MouseState::kIdle) UpdateCaretPos();
}

void KEditView::OnRButtonDown(Point point) {
  ShowStatusText(FormatResString(RES_READY));
  if (InMargin(point)) return;
  OnKillFocus();  // to the menu
  // An existing selection is kept, so that it is still there when the menu opens.
  if (!HasSelection()) MoveCaretTo(HitTest(point), false);
  window_.ShowPopupMenu(point);
}

void KEditView::OnMouseMove(Point point, Modifiers modifiers) {
  switch (m_mouse) {
    case MouseState::kIdle:
      OnSetCursor(point);
      break;
    case MouseState::kSelectingLines:
      AutoScrollVertically(point.y);
      ExtendLineSelection(HitTest(point).line);
      break;
    case MouseState::kSelecting:
      // Scrolling comes before HitTest, so the selection is extended to the text now under the
      // pointer.
      if (!AutoScrollVertically(point.y)) AutoScrollHorizontally(point.x);
      ExtendSelection(HitTest(point));  // the caret stays where the button went down
      break;
    case MouseState::kDragPending:
    case MouseState::kDragging:
      m_mouse = MouseState::kDragging;
      if (!m_readOnly) {
        window_.SetMouseCursor(modifiers.ctrl ? MouseCursor::kDragCopy : MouseCursor::kDragMove);
        // The caret is set directly to show the drop point. MoveCaretTo is avoided because the
        // selection being dragged must survive until Drop.
        m_caret = HitTest(point);
      }
      UpdateCaretPos();
      if (!AutoScrollVertically(point.y)) AutoScrollHorizontally(point.x);
      break;
  }
}

void KEditView::OnSetCursor(Point point) {
  const bool arrow = InMargin(point) || IsInSelection(HitTest(point));
  window_.SetMouseCursor(arrow ? MouseCursor::kArrow : MouseCursor::kIBeam);
}

bool KEditView::AutoScrollVertically(int y) {
  // The first pixel below the window has `below` 0. Up to 9 scrolls by lines, 10 and more by
  // pages.
  const int below = y - window_.ClientSize().height;
  if (y < 0 && m_topLine > 0) {
    OnVScroll(y < -kSlowScrollZone ? ScrollCode::kPageBack : ScrollCode::kLineBack);
  } else if (below >= 0 && m_topLine < LastTopLine()) {
    OnVScroll(below < kSlowScrollZone ? ScrollCode::kLineForward : ScrollCode::kPageForward);
  } else {
    return false;
  }
  window_.RepeatMouseMove();
  return true;
}

void KEditView::AutoScrollHorizontally(int x) {
  const int before = m_scrollX;
  if (x < GetLeftMargin()) {
    OnHScroll(ScrollCode::kLineBack);
  } else if (x >= window_.ClientSize().width) {
    OnHScroll(ScrollCode::kLineForward);
  }
  // ScrollTo clamps the position, so at the end of the range nothing moves. Repeating the move
  // only after a real change keeps this from going on without end.
  if (m_scrollX != before) window_.RepeatMouseMove();
}

void KEditView::ExtendLineSelection(int line) {
  const int anchor = m_caretAtEnd ? m_selection.start.line : m_selection.end.line;
  if (line != anchor) m_caretAtEnd = anchor < line;
  SetSelection({std::min(anchor, line), 0}, EndOfLine(std::max(anchor, line)));
}

void KEditView::Drop(TextPos at, bool copy) {
  if (m_readOnly || !HasSelection() || IsInSelection(at)) return;
  // The text is taken out as a copy before the edit begins and the selection goes away.
  const TextLines lines = GetSelectionLines();
  if (copy) {
    MoveCaretTo(at, false);
  } else {
    at = AdjustDropPoint(at);
  }
  KEditUndoRecord record = BeginEdit();
  MoveCaretTo(at, false);
  SetSelection(at, InsertTextLines(std::move(record), at, lines));
}

// Where a point outside the selection comes to lie once the selection is deleted.
TextPos KEditView::AdjustDropPoint(TextPos at) const {
  const auto [start, end] = m_selection;
  if (at <= start) return at;
  return {at.line - (end.line - start.line), at.line == end.line ? start.col + at.col - end.col : at.col};
}

}  // namespace pexin::reports
