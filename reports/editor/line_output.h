#pragma once

#include <optional>

#include "reports/editor/canvas.h"
#include "reports/text/line.h"

namespace pexin::reports {

// Columns of one line that share their colours.
struct TextRun {
  int start = 0;
  int length = 0;
  Color text = kBlack;
  Color back = kWhite;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Cuts a line into runs at the borders of its spans and of the selection, whose colours are inverted.
class TextRuns {
 public:
  TextRuns(const KEditLine& line, int index, TextRange selection, Color text, Color back);

  std::optional<TextRun> GetNextTextRun();

 private:
  const KEditLine& line_;
  Color text_;
  Color back_;
  int selected_from_ = 0;
  int selected_to_ = 0;
  int column_ = 0;
};

// Writes a line's runs one behind the other. Tab stops count from `origin`; what lies beyond `right_edge`
// is left out.
class LineOutput {
 public:
  LineOutput(Canvas& canvas, Point origin, int tab_width, int right_edge)
      : canvas_(canvas), origin_(origin), tab_width_(tab_width), room_(right_edge - origin.x) {}

  void OutputTextRun(std::string_view text, Color color, Weight weight, std::optional<Color> back);

 private:
  Canvas& canvas_;
  Point origin_;
  int tab_width_;
  int room_;
  int written_ = 0;
};

}  // namespace pexin::reports
