// The window scrolls by lines vertically and by pixels horizontally, over a fixed range.

#include <algorithm>

#include "platform/system.h"
#include "reports/editor/edit_view.h"

namespace pexin::reports {
namespace {

constexpr int kMaxScrollX = 10000;
constexpr int kLinePixels = 10;
constexpr int kPagePixels = 100;

// Without page-sized thumbs the vertical bar gets a page of 1 and its range ends at the last top
// line instead of the last line.
bool HasPageSizedThumbs() { return platform::CurrentPlatformKind() != platform::PlatformKind::kWin32s; }

// Where a scroll code leads from `current`.
int Scrolled(ScrollCode code, int current, int line, int page, int thumb) {
  switch (code) {
    case ScrollCode::kLineBack:
      return current - line;
    case ScrollCode::kLineForward:
      return current + line;
    case ScrollCode::kPageBack:
      return current - page;
    case ScrollCode::kPageForward:
      return current + page;
    case ScrollCode::kThumb:
      break;
  }
  // Only kThumb gets here; for the other codes `thumb` is ignored.
  return thumb;
}

}  // namespace

void KEditView::OnInitialUpdate() {
  m_scrollX = 0;
  Redraw();
}

void KEditView::OnVScroll(ScrollCode code, int position) {
  ScrollTo(m_scrollX, Scrolled(code, m_topLine, 1, GetVisibleLineCount(), UnscaleScrollPos(position)));
}

void KEditView::OnHScroll(ScrollCode code, int position) {
  ScrollTo(Scrolled(code, m_scrollX, kLinePixels, kPagePixels, position), m_topLine);
}

void KEditView::ScrollBy(int pixels_right, int lines_down) {
  ScrollTo(m_scrollX + pixels_right, m_topLine + lines_down);
}

// With 100 lines and 30 visible the last top line is 70. A text that fits the window gives 0, so
// it cannot scroll.
int KEditView::LastTopLine() const { return std::max(LineCount() - GetVisibleLineCount(), 0); }

// The vertical bar has at most 15 bits of positions: in a long text one position is 256 or 65,536 lines.
int KEditView::ScrollShift() const {
  constexpr int kPositions = 0x8000;
  // 32,767 lines still fit one to a position. From 32,768 lines the shift is 8, and from 8,388,608
  // it is 16.
  if (LineCount() < kPositions) return 0;
  return LineCount() < (kPositions << 8) ? 8 : 16;
}

int KEditView::ScrollRangeEnd() const {
  return ScaleScrollPos(HasPageSizedThumbs() ? LastLine() : LastTopLine());
}

int KEditView::UnscaleScrollPos(int position) const {
  // Shifted positions reach only multiples of 256 or 65,536 lines, so the last positions are
  // mapped straight to the last top line. Otherwise the thumb could stop short of the end of a
  // long text.
  return position >= ScrollRangeEnd() - 1 ? LastTopLine() : position << ScrollShift();
}

// The other scrolling methods end up here, so the limits are enforced in one place. The bars and
// the caret are updated even if nothing moved, because the line count or window size may have
// changed; UpdateScrollBars relies on that.
void KEditView::ScrollTo(int x, int top_line) {
  x = std::clamp(x, 0, kMaxScrollX);
  top_line = std::clamp(top_line, 0, LastTopLine());
  if (x != m_scrollX || top_line != m_topLine) {
    m_scrollX = x;
    m_topLine = top_line;
    RedrawAllLines();
  }
  window_.SetScrollBars({kMaxScrollX, kPagePixels, m_scrollX}, VerticalBar());
  UpdateCaretPos();
}

ScrollBar KEditView::VerticalBar() const {
  const int page = HasPageSizedThumbs() ? std::max(ScaleScrollPos(GetVisibleLineCount()), 1) : 1;
  // With 100 lines, 30 visible and one line to a position, the maximum is 99 - 30 + 1 = 70, the
  // last top line.
  return {.maximum = std::max(ScrollRangeEnd() - page + 1, 0),
          .page = page,
          .position = ScaleScrollPos(m_topLine)};
}

void KEditView::UpdateScrollBars() { ScrollTo(m_scrollX, m_topLine); }

// A line next to the window is scrolled in; one further away is centred.
void KEditView::EnsureLineVisible(int line) {
  const int visible = GetVisibleLineCount();
  const int row = line - m_topLine;
  if (row == -1 || row == visible) {
    ScrollBy(0, row < 0 ? -1 : 1);
  } else if (row < 0 || row > visible) {
    ScrollTo(m_scrollX, line - visible / 2);
  }
}

void KEditView::EnsureCaretVisible() {
  EnsureLineVisible(m_caret.line);
  const int width = WidthBefore(m_caret);
  const int overhang = GetLeftMargin() + width - m_scrollX - window_.ClientSize().width;
  int x = m_scrollX;
  if (x > width) {
    // Horizontal moves go in steps of 100 pixels, so typing does not scroll at each character. A
    // caret at 250 left of the view gives 200; an overhang of 30 on the right adds 100.
    x = width / kPagePixels * kPagePixels;
  } else if (overhang > 0) {
    x += (overhang + kPagePixels - 1) / kPagePixels * kPagePixels;
  }
  ScrollTo(x, m_topLine);
}

}  // namespace pexin::reports
