/*
 * Paints the margin and the text, and keeps the measurements that painting and scrolling share.
 * OnDraw turns the damaged area into a range of lines, fills and draws the margin, then clips to
 * the text area and draws the lines there. RowOf maps a line to its pixel row for drawing and for
 * invalidating alike. Font and tab changes recompute the tab width and end in Redraw, which also
 * brings the scroll bars up to date.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "reports/editor/edit_view.h"

namespace pexin::reports {
namespace {

constexpr Color kMarginGrey = 0xC0C0C0;
// Colours hold blue in the high byte and red in the low one.
constexpr Color kBlue = 0xFF0000;
constexpr Color kRed = 0x0000FF;
constexpr int kSelectionMarginWidth = 18;
constexpr int kMarkerIndent = 2;
constexpr int kMaxLineNumberDigits = 8;
constexpr int kZigzagPeriod = 10;
constexpr int kZigzagAmplitude = 2;

// Relative to the middle of the arrow's tail.
constexpr std::array<Point, 7> kArrow = {{{0, -3}, {7, -3}, {12, 0}, {7, 3}, {0, 3}, {0, 0}, {0, -3}}};

}  // namespace

void KEditView::SetEditFont(const LogFont& font) {
  m_font = font;
  m_metrics = window_.SelectFont(font);
  // The tab width in pixels depends on the font's metrics, so it is computed again here, and
  // SetTabSize redraws as well.
  SetTabSize(m_tabSize);
}

void KEditView::SetTabSize(int columns) {
  m_tabSize = columns < 1 ? kDefaultTabSize : columns;
  m_tabWidth = m_metrics.TabWidth(m_tabSize);
  Redraw();
}

int KEditView::GetVisibleLineCount() const {
  // A partly visible row at the bottom is not counted. At least 1 is returned, so that paging
  // still moves in a window lower than one line.
  return std::max(window_.ClientSize().height / GetLineHeight(), 1);
}

int KEditView::GetLineNumberDigits() const {
  int digits = 0;
  for (int count = LineCount(); count > 0 && digits < kMaxLineNumberDigits; count /= 10) ++digits;
  // The count of digits is only ever raised here, so the margin does not narrow when lines are
  // deleted: after 1000 lines it stays at 4 digits with 999.
  m_lineNumberDigits = std::max(m_lineNumberDigits, digits);
  return m_lineNumberDigits;
}

int KEditView::GetLineNumberWidth() const {
  return m_lineNumbers ? GetLineNumberDigits() * m_metrics.Width('9') : 0;
}

int KEditView::GetLeftMargin() const {
  return GetLineNumberWidth() + (m_selMargin ? kSelectionMarginWidth : 0);
}

// A line outside the window gets a row just outside it, so that the product cannot overflow.
int KEditView::RowOf(int line) const {
  // The upper bound is one more than the visible count because a partly visible bottom row has
  // exactly that count as its index.
  return std::clamp(line - m_topLine, -1, GetVisibleLineCount() + 1) * GetLineHeight();
}

TextRuns KEditView::RunsOf(int line) const {
  return {m_lines[line], line, m_selection, m_textColor, m_backColor};
}

void KEditView::OnDraw(Canvas& canvas, Rect area) const {
  const int margin = GetLeftMargin();
  const int first = m_topLine + area.top / GetLineHeight();
  const int end = std::min(m_topLine + (area.bottom - 1) / GetLineHeight() + 1, LineCount());
  if (area.left < margin) {
    canvas.SetClip(area);
    canvas.FillRect({0, area.top, margin, area.bottom}, kMarginGrey);
    if (m_lineNumbers) DrawLineNumbers(canvas, first, end);
    DrawMarginMarkers(canvas, first, end);
  }
  // Keeps text that is scrolled sideways from running into the margin. An area wholly inside the
  // margin becomes empty here.
  area.left = std::clamp(margin, area.left, area.right);
  canvas.SetClip(area);
  canvas.FillRect(area, m_backColor);
  DrawLines(canvas, first, end);
}

void KEditView::DrawLineNumbers(Canvas& canvas, int first, int end) const {
  for (int line = first; line < end; ++line) {
    const std::string number = std::to_string(line + 1);
    // Numbers are right-aligned against the edge of their column.
    const int x = GetLineNumberWidth() - m_metrics.Advance(0, number, m_tabWidth);
    canvas.DrawText({x, RowOf(line)}, number, kBlack, Weight::kNormal);
  }
}

void KEditView::DrawMarginMarkers(Canvas& canvas, int first, int end) const {
  for (int line = first; line < end; ++line) {
    if (m_lines[line].Has(KEL_BOOKMARK)) DrawMarginMarker(canvas, line, kBlue);
    // Drawn second, so on a line with both markers the red one covers the blue.
    if (line == m_markedLine) DrawMarginMarker(canvas, line, kRed);
  }
}

void KEditView::DrawMarginMarker(Canvas& canvas, int line, Color color) const {
  if (!m_selMargin) return;
  std::array arrow = kArrow;
  for (Point& point : arrow) {
    point.x += GetLineNumberWidth() + kMarkerIndent;
    point.y += RowOf(line) + GetLineHeight() / 2;
  }
  canvas.DrawPolygon(arrow, color);
}

void KEditView::DrawLines(Canvas& canvas, int first, int end) const {
  for (int line = first; line < end; ++line) {
    const std::string_view text = m_lines[line].text;
    LineOutput output(canvas, {GetLeftMargin() - m_scrollX, RowOf(line)}, m_tabWidth,
                      window_.ClientSize().width);
    TextRuns runs = RunsOf(line);
    while (const std::optional<TextRun> run = runs.GetNextTextRun()) {
      // OnDraw has already filled the area with m_backColor, so a run of that colour needs no
      // background of its own.
      const std::optional<Color> back = run->back == m_backColor ? std::nullopt : std::optional(run->back);
      output.OutputTextRun(text.substr(run->start, run->length), run->text, Weight::kNormal, back);
    }
  }
  // A zigzag lies on the border between two rows, so that of the line above shows too.
  for (int line = std::max(first - 1, 0); line < end; ++line) {
    if (m_lines[line].Has(KEL_ZIGZAG)) DrawZigzag(canvas, line);
  }
}

void KEditView::DrawZigzag(Canvas& canvas, int line) const {
  const int left = GetLeftMargin() - m_scrollX;
  // Cutting off at the window's width bounds the number of points for very long lines.
  const int right = std::min(left + WidthBefore(EndOfLine(line)), window_.ClientSize().width);
  const int y = RowOf(line + 1);
  std::vector<Point> points = {{left, y - kZigzagAmplitude}};
  // Whole periods are drawn, so the line may overshoot: a width of 24 gives three periods and ends
  // at 30.
  for (int x = left; x < right; x += kZigzagPeriod) {
    points.push_back({x + kZigzagPeriod / 2, y + kZigzagAmplitude});
    points.push_back({x + kZigzagPeriod, y - kZigzagAmplitude});
  }
  canvas.DrawPolyline(points, kRed);
}

void KEditView::Redraw() {
  m_shownLineCount = LineCount();
  UpdateScrollBars();
  RedrawAllLines();
}

void KEditView::RedrawLines(int first, int last) {
  const Size client = window_.ClientSize();
  // `last` is inclusive, so the bottom is the top of the row after it. Lines outside the window
  // leave an empty rectangle, which is not invalidated.
  const Rect rows = {0, std::max(RowOf(first), 0), client.width, std::min(RowOf(last + 1), client.height)};
  if (rows.top < rows.bottom) window_.Invalidate(rows);
}

}  // namespace pexin::reports
