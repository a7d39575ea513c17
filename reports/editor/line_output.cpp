/*
 * Cuts a line into coloured runs and paints them on a canvas. TextRuns walks the line from column
 * 0 and hands out one run per call until the text is used up. LineOutput expects its texts in that
 * same order, because it keeps the x reached so far in `written_` and measures the next tab stop
 * from there. The caller joins the two by cutting the text with a run's start and length.
 */
#include "reports/editor/line_output.h"

#include <algorithm>

namespace pexin::reports {

TextRuns::TextRuns(const KEditLine& line, int index, TextRange selection, Color text, Color back)
    : line_(line), text_(text), back_(back) {
  // Outside the selection the stretch stays 0 to 0; no column lies before its end, so nothing is
  // inverted.
  if (selection.Empty() || index < selection.start.line || index > selection.end.line) return;
  selected_from_ = index == selection.start.line ? selection.start.col : 0;
  selected_to_ = index == selection.end.line ? selection.end.col : Length(line.text);
}

std::optional<TextRun> TextRuns::GetNextTextRun() {
  int end = Length(line_.text);
  if (column_ >= end) return std::nullopt;
  // Ends the run at the stretch's next border, and tells whether the run lies inside the stretch.
  const auto cut_at = [&](int from, int to) {
    if (column_ >= to) return false;
    // With a stretch from 5 to 9, a run at column 3 ends at 5 and lies outside; the next starts at
    // 5, ends at 9 and lies inside.
    end = std::min(end, column_ < from ? from : to);
    return column_ >= from;
  };

  TextRun run{.start = column_, .text = text_, .back = back_};
  // Relies on ascending spans: the first one that ends behind `column_` is taken as the next to
  // matter.
  const auto span = std::find_if(line_.spans.begin(), line_.spans.end(),
                                 [this](const KEditSpan& s) { return s.start + s.length > column_; });
  if (span != line_.spans.end() && cut_at(span->start, span->start + span->length)) run.text = span->color;
  if (cut_at(selected_from_, selected_to_)) {
    // Flips all 24 colour bits, so black on white becomes white on black.
    run.text ^= kWhite;
    run.back ^= kWhite;
  }
  run.length = end - column_;
  column_ = end;
  return run;
}

void LineOutput::OutputTextRun(std::string_view text, Color color, Weight weight, std::optional<Color> back) {
  const FontMetrics& font = canvas_.Metrics(weight);
  while (!text.empty() && written_ < room_) {
    // A piece is one tab, or the visible bytes before the next tab.
    const int from = written_;
    const bool tab = text.front() == '\t';
    std::size_t count = 0;
    do {
      // Measured byte by byte from the origin, so the byte that crosses the right edge is still
      // written whole before both loops stop.
      written_ = font.Advance(written_, text.substr(count++, 1), tab_width_);
    } while (!tab && count < text.size() && text[count] != '\t' && written_ < room_);

    const int left = origin_.x + from;
    if (back) canvas_.FillRect({left, origin_.y, origin_.x + written_, origin_.y + font.line_height}, *back);
    if (!tab) canvas_.DrawText({left, origin_.y}, text.substr(0, count), color, weight);
    text.remove_prefix(count);
  }
}

}  // namespace pexin::reports
