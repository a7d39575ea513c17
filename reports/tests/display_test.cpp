/*
 * Checks what the view and the print job draw, and how the view scrolls, without a screen. A test
 * loads a text, changes the view and then draws into a RecordingCanvas, which turns draw calls
 * into strings, or reads the scroll bar, caret and invalid areas that the fake window kept. The
 * expected numbers rest on the fixture's ten rows and forty columns.
 */
#include "platform/format.h"
#include "platform/system.h"
#include "reports/editor/print_job.h"
#include "reports/tests/editor_fixture.h"

namespace pexin::reports {
namespace {

using platform::Format;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// Notes what is drawn as "x,y what".
struct RecordingCanvas : Canvas {
  const FontMetrics& Metrics(Weight /*weight*/) const override { return font; }
  void SetClip(Rect /*clip*/) override {}
  void FillRect(Rect rect, Color color) override { fills.emplace_back(rect, color); }
  void DrawText(Point at, std::string_view text, Color color, Weight weight) override {
    std::string note = Format("%d,%d %s", at.x, at.y, text);
    if (color != kBlack) note += Format(" #%06X", color);
    notes.push_back(weight == Weight::kBold ? note + " bold" : note);
  }
  void DrawHeading(Rect /*rect*/, std::string_view heading) override { notes.emplace_back(heading); }
  void DrawPolyline(std::span<const Point> points, Color /*color*/) override {
    notes.push_back(Format("%d,%d zigzag to %d", points.front().x, points.front().y, points.back().x));
  }
  void DrawPolygon(std::span<const Point> points, Color fill) override {
    notes.push_back(Format("%d,%d arrow #%06X", points.front().x, points.front().y, fill));
  }

  FontMetrics font = TestFont();
  std::vector<std::string> notes;
  std::vector<std::pair<Rect, Color>> fills;
};

class Display : public EditorFixture {
 protected:
  RecordingCanvas Draw() const {
    RecordingCanvas canvas;
    view_.OnDraw(canvas, {0, 0, 400, 200});
    return canvas;
  }

  // One area must span the row's full height; two halves do not count, and the width is ignored.
  bool IsInvalid(int row) const {
    return std::any_of(window_.invalid.begin(), window_.invalid.end(), [row](Rect area) {
      return area.top <= row * kRowHeight && (row + 1) * kRowHeight <= area.bottom;
    });
  }
};

TEST_F(Display, RunsEndAtTabsSpansAndTheSelection) {
  Given("a\tb\nabc[de\nf\n]g");
  // The d is both decorated and selected, so its colour is inverted: 0xFFFFFF - 0x0000FF =
  // 0xFFFF00.
  view_.DecorateLine(1, {{.start = 1, .length = 3, .color = 0x0000FF}}, true);
  const RecordingCanvas canvas = Draw();
  EXPECT_THAT(canvas.notes, ElementsAre("0,0 a", "40,0 b", "0,20 a", "10,20 bc #0000FF", "30,20 d #FFFF00",
                                        "40,20 e #FFFFFF", "0,40 f #FFFFFF", "0,60 g", "0,38 zigzag to 50"));
  EXPECT_THAT(canvas.fills, Contains(std::pair(Rect{0, 40, 10, 60}, kBlack)));
}

TEST_F(Display, TheMarginHoldsNumbersAndArrowsAndNeverNarrows) {
  Load("a\nb");
  view_.ToggleBookmark();
  view_.m_markedLine = 1;
  EXPECT_THAT(Draw().notes, ElementsAre("0,0 a", "0,20 b"));
  view_.m_lineNumbers = view_.m_selMargin = true;
  EXPECT_THAT(Draw().notes, ElementsAre("10,0 1", "10,20 2", "22,7 arrow #FF0000", "22,27 arrow #0000FF",
                                        "38,0 a", "38,20 b"));
  LoadLines(99);
  EXPECT_EQ(view_.GetLeftMargin(), 38);
  Press(Key::kEnter);
  view_.Undo();
  EXPECT_EQ(view_.GetLeftMargin(), 48);
}

TEST_F(Display, AnEditRepaintsItsRowsAndUpdatesTheScrollBar) {
  LoadLines(11);
  view_.MoveCaretTo({4, 0}, false);
  window_.invalid.clear();
  Type("a");
  EXPECT_TRUE(IsInvalid(4));
  EXPECT_FALSE(IsInvalid(3) || IsInvalid(9));
  EXPECT_EQ(window_.vertical.maximum, 1);
  // Delete at the end of row 4 joins the next line to it, so all rows below move up.
  Press(Key::kDelete);
  EXPECT_TRUE(IsInvalid(9));
  EXPECT_EQ(window_.vertical.maximum, 0);
}

TEST_F(Display, TheWindowFollowsTheCaret) {
  Load(std::string(1024, 'x') + std::string(99, '\n'));
  // One row past the edge scrolls by one row. A longer jump centres the caret, 50 - 5 = 45, but
  // stays between 0 and the last page, 100 - 10 = 90. Each step starts from the top line of the
  // one before.
  for (const auto& [line, top] : {std::pair(9, 0), {10, 1}, {50, 45}, {44, 44}, {98, 90}, {2, 0}}) {
    view_.MoveCaretTo({line, 0}, false);
    EXPECT_EQ(view_.TopLine(), top) << "line " << line;
  }
  // Sideways the view stops at multiples of 100 pixels: column 1024 needs at least 10240 - 400 =
  // 9840 and gets 9900.
  for (const auto& [col, x] : {std::pair(40, 0), {41, 100}, {1024, 9900}, {25, 200}}) {
    view_.MoveCaretTo({0, col}, false);
    EXPECT_EQ(view_.ScrollX(), x) << "column " << col;
  }
  view_.OnHScroll(ScrollCode::kPageForward);
  EXPECT_FALSE(window_.caret);
  view_.PasteLines({std::string(2000, 'y')});
  EXPECT_EQ(view_.ScrollX(), 10000);
}

TEST_F(Display, ALongTextScrollsInStepsOf256Lines) {
  LoadLines(40000);
  // A thumb position stands for 256 lines, 3 * 256 = 768, while a page is still ten rows.
  view_.OnVScroll(ScrollCode::kThumb, 3);
  EXPECT_EQ(view_.TopLine(), 768);
  view_.OnVScroll(ScrollCode::kPageForward);
  EXPECT_EQ(view_.TopLine(), 778);
  EXPECT_EQ(window_.vertical.position, 3);
  view_.OnVScroll(ScrollCode::kThumb, window_.vertical.maximum);
  EXPECT_EQ(view_.TopLine(), 39990);
}

TEST_F(Display, WithoutPageSizedThumbsTheBarEndsAtTheLastPage) {
  platform::SetEnvironmentVariable("PEXIN_PLATFORM", "win32s");
  LoadLines(100);
  EXPECT_EQ(window_.vertical.maximum, 90);
  EXPECT_EQ(window_.vertical.page, 1);
  view_.OnVScroll(ScrollCode::kThumb, 89);
  EXPECT_EQ(view_.TopLine(), 90);
}

TEST_F(Display, PagesHaveAHeadingAndNumberedLines) {
  const Size page = {1000, 53 * kRowHeight};
  RecordingCanvas canvas;
  for (const auto& [lines, pages] : {std::pair(1, 1), {100, 2}, {101, 3}}) {
    LoadLines(lines);
    EXPECT_EQ(PrintJob(view_, "", canvas, page).PageCount(), pages);
  }
  // A page lower than one row still takes one line.
  EXPECT_EQ(PrintJob(view_, "", canvas, {1000, 10}).PageCount(), 101);

  Given(std::string(50, '\n') + "a\tb[c]" + std::string(99, '\n'));
  PrintJob(view_, "100%s.log", canvas, page).OnPrint(2);
  EXPECT_THAT(canvas.notes, IsSupersetOf({"100%s.log (2/3)", "0,60  51:", "50,60 a", "90,60 b",
                                          "100,60 c bold", "0,1040 100:"}));
  // A heading, fifty line numbers and three runs. The page counts above used the same canvas, so
  // they must have drawn nothing.
  EXPECT_EQ(canvas.notes.size(), 1U + 50 + 3);
}

}  // namespace
}  // namespace pexin::reports
