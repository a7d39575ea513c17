/*
 * Prints the editor's lines page by page. The constructor works out how many lines fit on a page,
 * and both PageCount and OnPrint build on that number. For each line PrintLine writes the number
 * first and then the runs that the view supplies. The job changes no state of its own between
 * pages.
 */
#include "reports/editor/print_job.h"

#include <algorithm>
#include <utility>

#include "platform/format.h"
#include "reports/editor/edit_view.h"

namespace pexin::reports {
namespace {

constexpr int kHeadingRows = 3;
// Between a line's number and its text: a colon and a gap.
constexpr int kNumberPadding = 2;

}  // namespace

// A page 1000 high with rows of 20 has 50 rows, 47 of them for text. At least 1 is kept, as
// PageCount divides by it. `font_` must be declared before `lines_per_page_`, which is computed
// from it.
PrintJob::PrintJob(const KEditView& view, std::string title, Canvas& canvas, Size page)
    : view_(view),
      title_(std::move(title)),
      canvas_(canvas),
      font_(canvas.Metrics(Weight::kNormal)),
      page_(page),
      lines_per_page_(std::max(page.height / font_.line_height - kHeadingRows, 1)) {}

// With 47 lines per page, 47 lines give 46 / 47 + 1 = 1 page and 48 lines give 2.
int PrintJob::PageCount() const { return (view_.LineCount() - 1) / lines_per_page_ + 1; }

void PrintJob::OnPrint(int page) const {
  canvas_.DrawHeading({0, 0, page_.width, page_.height},
                      platform::Format("%s (%d/%d)", title_, page, PageCount()));
  const int first = (page - 1) * lines_per_page_;
  const int end = std::min(first + lines_per_page_, view_.LineCount());
  for (int line = first; line < end; ++line)
    PrintLine(line, (kHeadingRows + line - first) * font_.line_height);
}

void PrintJob::PrintLine(int line, int y) const {
  const int digits = view_.GetLineNumberDigits();
  canvas_.DrawText({0, y}, platform::Format("%*d:", digits, line + 1), kBlack, Weight::kNormal);

  // The text starts behind the widest number, so it lines up on every page.
  const Point origin = {(digits + kNumberPadding) * font_.Width('9'), y};
  LineOutput output(canvas_, origin, font_.TabWidth(view_.TabSize()), page_.width);
  const std::string_view text = view_.Lines()[line].text;
  TextRuns runs = view_.RunsOf(line);
  while (const std::optional<TextRun> run = runs.GetNextTextRun()) {
    // Selecting plain text inverts its colour, so it differs from `m_textColor` too and comes out
    // bold.
    const Weight weight = run->text == view_.m_textColor ? Weight::kNormal : Weight::kBold;
    output.OutputTextRun(text.substr(run->start, run->length), kBlack, weight, std::nullopt);
  }
}

}  // namespace pexin::reports
