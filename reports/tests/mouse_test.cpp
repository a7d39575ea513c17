/*
 * Drives the editor view with mouse events and checks the selection, caret, cursor and scrolling
 * that follow. The tests call the view's handlers directly, in the order press, move, release, and
 * read the result from the view or from the fixture's window_. Marked() writes the text with
 * brackets around the selection or ^ at the caret, so one string checks both.
 */
#include "reports/tests/editor_fixture.h"

namespace pexin::reports {
namespace {

class Mouse : public EditorFixture {
 protected:
  void Drag(Point from, Point to, Modifiers modifiers = {}) {
    view_.OnLButtonDown(from);
    view_.OnMouseMove(to, modifiers);
    view_.OnLButtonUp(to, modifiers);
  }
};

TEST_F(Mouse, AClickGoesToTheNearerColumn) {
  Load("abc" + std::string(9, '\n') + "last row\nbelow");
  EXPECT_EQ(view_.HitTest({15, 0}), (TextPos{0, 1}));
  EXPECT_EQ(view_.HitTest({16, 0}), (TextPos{0, 2}));
  EXPECT_EQ(view_.HitTest({300, 0}), (TextPos{0, 3}));
  EXPECT_EQ(view_.HitTest({20, -100}), (TextPos{0, 0}));
  EXPECT_EQ(view_.HitTest({0, 500}), (TextPos{9, 8}));
}

TEST_F(Mouse, DraggingSelectsAndLeavesTheCaret) {
  Load("abc\ndef");
  view_.OnLButtonDown(At(1, 1));
  view_.OnMouseMove(At(1, 3), {});
  view_.OnMouseMove(At(0, 2), {});
  view_.OnLButtonUp(At(0, 2), {});
  EXPECT_EQ(Marked(), "ab[c\nd]ef");
  // The caret stays where the button went down, here the end of the range, and is hidden while
  // something is selected.
  EXPECT_EQ(view_.Caret(), (TextPos{1, 1}));
  EXPECT_FALSE(window_.caret);

  view_.OnLButtonDown(At(1, 0));
  view_.OnLButtonUp(At(1, 0), {});
  EXPECT_EQ(Marked(), "abc\n^def");
  EXPECT_EQ(window_.caret, (Point{0, kRowHeight}));
}

TEST_F(Mouse, DraggingTheSelectionMovesOrCopiesIt) {
  const struct {
    const char* before;
    Point to;
    Modifiers modifiers;
    const char* after;
  } kCases[] = {
      {"a[bc]def", At(0, 5), {}, "ade[bc]f"},         {"a[bc]def", At(0, 5), kCtrl, "abcde[bc]f"},
      {"a[bc]def", At(0, 2), {}, "a[bc]def"},         {"a[b\nc]de", At(1, 2), {}, "ad[b\nc]e"},
      {"a[b\nc]d\nef", At(2, 1), {}, "ad\ne[b\nc]f"}, {"a[b\nc]d", At(0, 0), {}, "[b\nc]ad"},
  };
  for (const auto& [before, to, modifiers, after] : kCases) {
    Given(before);
    const std::string original = Text();
    // The target counts in the text before the move: column 5 of "abcdef" lies before the f, and
    // becomes column 3 once "bc" is taken out.
    Drag(At(0, 1), to, modifiers);
    EXPECT_EQ(Marked(), after);
    // One undo has to take back both the removal and the insertion.
    view_.Undo();
    EXPECT_EQ(Text(), original);
  }
  Given("a[bc]def");
  view_.m_readOnly = true;
  Drag(At(0, 1), At(0, 5));
  EXPECT_EQ(Marked(), "a[bc]def");
}

TEST_F(Mouse, TheMarginSelectsWholeLines) {
  view_.m_selMargin = true;
  Load("ab\ncd\nef");
  view_.OnLButtonDown(At(1, -1));
  EXPECT_EQ(Marked(), "ab\n[cd]\nef");
  view_.OnMouseMove(At(2, 0), {});
  EXPECT_EQ(Marked(), "ab\n[cd\nef]");
  // The line first pressed stays selected when the drag turns upwards past it.
  view_.OnMouseMove(At(0, 1), {});
  EXPECT_EQ(Marked(), "[ab\ncd]\nef");
}

TEST_F(Mouse, ADoubleClickOnABlankTakesTheWordBeforeIt) {
  Load("one two  three");
  view_.OnLButtonDblClk(At(0, 7));
  EXPECT_EQ(Marked(), "one [two  ]three");
  view_.OnMouseMove(At(0, 5), {});
  EXPECT_EQ(window_.cursor, MouseCursor::kArrow);
  view_.OnMouseMove(At(0, 1), {});
  EXPECT_EQ(window_.cursor, MouseCursor::kIBeam);
}

TEST_F(Mouse, HoldingTheButtonBelowTheWindowScrollsToTheEnd) {
  LoadLines(25);
  view_.OnLButtonDown(At(0, 0));
  int moves = 0;
  do {
    view_.OnMouseMove({0, 205}, {});
    ++moves;
  } while (std::exchange(window_.repeat, false));
  EXPECT_EQ(moves, 16);
  EXPECT_EQ(view_.Selection().end.line, 24);
  view_.OnMouseMove({0, -11}, {});
  EXPECT_EQ(view_.TopLine(), 5);
}

TEST_F(Mouse, TheRightButtonKeepsASelection) {
  Given("^abc");
  view_.OnRButtonDown(At(0, 2));
  EXPECT_EQ(Marked(), "ab^c");
  Given("[a]bc");
  view_.OnRButtonDown(At(0, 2));
  EXPECT_EQ(Marked(), "[a]bc");
  EXPECT_EQ(window_.popups, 2);
}

}  // namespace
}  // namespace pexin::reports
