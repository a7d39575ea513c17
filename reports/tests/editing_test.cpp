/*
 * Checks how keys, typed characters and commands change the text, the caret and the selection.
 * Texts are written with their marks, ^ for the caret and [ ] for a selection: Given loads such a
 * text, the test acts on it, and Marked gives the result in the same notation. Beeps are counted
 * to tell a refused action from one that had no visible effect.
 */
#include "reports/tests/editor_fixture.h"

namespace pexin::reports {
namespace {

using Editing = EditorFixture;
using enum Key;

struct KeyCase {
  const char* before;
  Key key;
  Modifiers modifiers;
  const char* after;  // null: a beep, and nothing changes
};

// Some rows pin down less obvious rules. Up and Down keep the column on the screen, so column 4
// below "a\tb" lands behind the tab. Without Shift they leave a selection for the start of the
// line before or after it. Moving by words skips blanks but stops at a tab.
constexpr KeyCase kKeyCases[] = {
    {"^ab", kLeft, {}, nullptr},
    {"ab\n^c", kLeft, {}, "ab^\nc"},
    {"a[bc]d", kLeft, {}, "a^bcd"},
    {"a[bc]d", kLeft, kShift, "a[b]cd"},
    {"a[bc]d", kRight, {}, "abc^d"},
    {"ab^\nc", kRight, kShift, "ab[\n]c"},
    {"ab^", kRight, {}, nullptr},
    {"a^b", kUp, {}, nullptr},
    {"a\tb\nabcd^e", kUp, {}, "a\t^b\nabcde"},
    {"ab\nc[d\ne]f", kUp, {}, "^ab\ncd\nef"},
    {"ab\nc[de]f", kUp, kShift, "ab[\nc]def"},
    {"abc^\nd", kDown, {}, "abc\nd^"},
    {"a[b]\ncd", kDown, {}, "ab\n^cd"},
    {"a\n^b", kDown, {}, nullptr},
    {"ab^c", kHome, kShift, "[ab]c"},
    {"a^bc\nd", kEnd, {}, "abc^\nd"},
    {"a\nb^", kHome, kCtrl, "^a\nb"},
    {"^a\nbc", kEnd, {.shift = true, .ctrl = true}, "[a\nbc]"},
    {"^foo  bar", kRight, kCtrl, "foo  ^bar"},
    {"^foo\tbar", kRight, kCtrl, "foo^\tbar"},
    {"foo ^bar", kLeft, kCtrl, "^foo bar"},
    {"foo b[a]r", kLeft, kCtrl, "foo ^bar"},
    {"a\nb^c", kUp, kCtrl, "a\n^bc"},
    {"^a", kUp, kCtrl, nullptr},
    {"a^b\nc", kDown, kCtrl, "ab\n^c"},
    {"a\n[b]c", kDown, kCtrl, "a\nbc^"},
    {"a\nbc^", kDown, kCtrl, nullptr},
    {"^a\nb", kPageUp, {}, nullptr},
    {"a^\nbc", kPageDown, {}, "a\n^bc"},
    {"a^\nbc", kPageDown, kCtrl, "a\nbc^"},
    {"a\nb^", kPageDown, {}, nullptr},

    {"^a", kBackspace, {}, nullptr},
    {"ab^c", kBackspace, {}, "a^c"},
    {"ab\n^cd", kBackspace, {}, "ab^cd"},
    {"x foo ^bar", kBackspace, kCtrl, "x ^bar"},
    {"a[b\ncd\ne]f", kBackspace, {}, "a^f"},
    {"a^", kDelete, {}, nullptr},
    {"ab^\ncd", kDelete, {}, "ab^cd"},
    {"^hello x", kDelete, kCtrl, "^ x"},
    {"a^  b", kDelete, kCtrl, "a^b"},
    {"  a[b]c", kEnter, {}, "  a\n^c"},
};

TEST_F(Editing, KeysMoveAndEdit) {
  for (const auto& [before, key, modifiers, after] : kKeyCases) {
    SCOPED_TRACE(before);
    Given(before);
    Press(key, modifiers);
    EXPECT_EQ(Marked(), after ? after : before);
    EXPECT_EQ(TakeBeeps(), after ? 0 : 1);
  }
}

TEST_F(Editing, TypingInsertsOrOverwritesPrintableAscii) {
  Given("a^bc");
  // Only the x is printable ASCII; the others are above it, a control character and DEL.
  Type("x\xE9\x01\x7F");
  EXPECT_EQ(Marked(), "ax^bc");
  Press(kInsert);
  // Overwriting ends with the line: 1 and 2 replace b and c, and 3 is appended.
  Type("123");
  EXPECT_EQ(Marked(), "ax123^");
  Given("[a]bc");
  // Still in overwrite mode, but a selection is replaced alone, so the b stays.
  Type("x");
  EXPECT_EQ(Marked(), "x^bc");
  EXPECT_EQ(view_.PositionIndicator(), "     Ln 1, Col 2");
}

TEST_F(Editing, AutoIndentCopiesTheBlanksBeforeTheCaret) {
  view_.m_autoIndent = true;
  // Only the blank before the caret is copied; the one behind it moves down with the a.
  Given(" ^ a");
  Press(kEnter);
  EXPECT_EQ(Marked(), " \n ^ a");
  Given("\t a^b");
  Press(kEnter);
  EXPECT_EQ(Marked(), "\t a\n\t ^b");
}

TEST_F(Editing, TypingPastTheWrapColumnTakesTheLastWordAlong) {
  view_.m_wrapColumn = 5;
  Given("ab c^");
  // The d fills column 5 and the e goes past it. The break and the e are one undo step, without
  // the d.
  Type("de");
  EXPECT_EQ(Marked(), "ab\ncde^");
  view_.Undo();
  EXPECT_EQ(Marked(), "ab cd^");
}

TEST_F(Editing, TabIndentsEveryLineThatTheSelectionTouches) {
  Given("a\nb[c\n\n]d");
  // The last line is indented too, although the selection ends at its column 0.
  Type("\t");
  EXPECT_EQ(Marked(), "a\n[\tbc\n\t\n\td]");
  view_.Undo();
  EXPECT_EQ(Text(), "a\nbc\n\nd");

  Given("[a\n\n  b]");
  // Shift+Tab takes one blank off each line that has one and passes over the others.
  view_.OnChar('\t', kShift);
  EXPECT_EQ(Marked(), "[a\n\n b]");
  EXPECT_EQ(view_.Caret(), (TextPos{2, 2}));
}

TEST_F(Editing, CtrlYCutsTheLine) {
  // Ctrl with a letter arrives as a control character: 'Y' is 89, and 89 - 64 = 25.
  constexpr char kCtrlY = 25;
  Given("a\nb^c\n");
  view_.OnChar(kCtrlY, kCtrl);
  EXPECT_EQ(Marked(), "a\n^");
  EXPECT_EQ(window_.clipboard, "bc\r\n");
  view_.OnChar(kCtrlY, kCtrl);
  EXPECT_EQ(Marked(), "a\n^");
  EXPECT_EQ(TakeBeeps(), 1);
}

TEST_F(Editing, CutAndPasteCarryLineEnds) {
  Given("ab[cd\nef\n]gh");
  view_.Execute(Command::kCut);
  EXPECT_EQ(window_.clipboard, "cd\r\nef\r\n");
  EXPECT_EQ(Marked(), "ab^gh");
  Given("x[y]z");
  view_.Execute(Command::kPaste);
  EXPECT_EQ(Marked(), "xcd\nef\n^z");
  view_.Undo();
  EXPECT_EQ(Text(), "xyz");
}

TEST_F(Editing, ReadOnlyRefusesEveryChange) {
  Given("a^b");
  Type("x");
  Press(kLeft, kShift);
  window_.clipboard = "text";
  view_.Execute(Command::kReadOnly);
  Type("y");
  for (const Key key : {kEnter, kBackspace, kDelete}) Press(key);
  for (const Command command : {Command::kUndo, Command::kCut, Command::kPaste, Command::kReplace}) {
    EXPECT_FALSE(view_.IsEnabled(command));
    view_.Execute(command);
  }
  view_.Execute(Command::kDelete);
  view_.OnFindReplace(FindAction::kReplace, {.find_text = "x"});
  view_.OnFindReplace(FindAction::kReplaceAll, {.find_text = "a"});
  EXPECT_EQ(Marked(), "a[x]b");
  // Seven is one beep each for the y, the three keys, the Delete command and the two replacements,
  // which leaves none for the four disabled commands.
  EXPECT_EQ(TakeBeeps(), 7);
  view_.Execute(Command::kCopy);
  EXPECT_EQ(window_.clipboard, "x");
}

TEST_F(Editing, BookmarksAreVisitedInACircle) {
  LoadLines(6);
  for (const int line : {1, 4}) {
    view_.MoveCaretTo({line, 0}, false);
    view_.Execute(Command::kToggleBookmark);
  }
  for (const auto& [command, line] : {std::pair(Command::kNextBookmark, 1),
                                      {Command::kNextBookmark, 4},
                                      {Command::kPreviousBookmark, 1},
                                      {Command::kPreviousBookmark, 4}}) {
    view_.Execute(command);
    EXPECT_EQ(view_.Caret().line, line);
  }
  view_.Execute(Command::kClearBookmarks);
  EXPECT_FALSE(view_.IsEnabled(Command::kNextBookmark));
}

TEST_F(Editing, BookmarksAreNoPartOfUndo) {
  Given("a^");
  Type("b");
  view_.ToggleBookmark();
  view_.Undo();
  EXPECT_TRUE(view_.HasBookmarks());

  // Here the deletion costs the line its bookmark, and Undo brings back the text without it. Given
  // has to clear the bookmarks left from before, or the check would fail.
  for (const char* text : {"ab\n^cd", "[a]b"}) {
    Given(text);
    view_.ToggleBookmark();
    Press(kBackspace);
    view_.Undo();
    EXPECT_FALSE(view_.HasBookmarks()) << text;
  }
}

}  // namespace
}  // namespace pexin::reports
