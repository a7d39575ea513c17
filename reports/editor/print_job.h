#pragma once

#include <string>

#include "reports/editor/canvas.h"

namespace pexin::reports {

class KEditView;

// The font that a print job's canvas is to use.
inline constexpr std::string_view kPrintFace = "Courier New";
inline constexpr double kPrintRowMillimetres = 4.5;

// Lays the editor's text out on pages: a heading, two free rows, and numbered lines. Coloured or selected
// text is printed in bold. The text must not change while the job lives.
class PrintJob {
 public:
  PrintJob(const KEditView& view, std::string title, Canvas& canvas, Size page);

  int PageCount() const;
  // Pages count from 1.
  void OnPrint(int page) const;

 private:
  void PrintLine(int line, int y) const;

  const KEditView& view_;
  std::string title_;
  Canvas& canvas_;
  const FontMetrics& font_;
  Size page_;
  int lines_per_page_;
};

}  // namespace pexin::reports
