/*
 * Checks searching and replacing through the calls that the dialogs make, and which dialog is open
 * meanwhile. The options carry the text to find and its replacement; the outcome is read from the
 * marked text, the status line, the find box and the message boxes. The view remembers the last
 * text, so that a later Find Next works without a dialog.
 */
#include "reports/editor/texts.h"
#include "reports/tests/editor_fixture.h"

namespace pexin::reports {
namespace {

using Finding = EditorFixture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(Finding, FindsTheNextMatchAndWrapsOnce) {
  const struct {
    const char* before;
    FindOptions options;
    const char* after;  // null: not found
    bool wraps = false;
  } kCases[] = {
      {"^abc abc", {"abc"}, "[abc] abc"},
      {"[abc] abc", {"abc"}, "abc [abc]"},
      {"abc [abc]", {"abc"}, "[abc] abc", true},
      {"x [ABC]", {"abc"}, nullptr},
      {"x [ab]c", {"abc"}, "x [abc]", true},
      {"^x\n\xC9T\x8C", {"\xE9t\x9C"}, "x\n[\xC9T\x8C]"},
      {"^ABC", {.find_text = "abc", .match_case = true}, nullptr},
      {"abcab^c", {.find_text = "abc", .search_down = false}, "[abc]abc"},
      {"a a\n[a]", {.find_text = "a", .search_down = false}, "a [a]\na"},
      {"^x\na a", {.find_text = "a", .search_down = false}, "x\na [a]", true},
  };
  for (const auto& [before, options, after, wraps] : kCases) {
    SCOPED_TRACE(before);
    Given(before);
    user_.boxes.clear();
    view_.OnFindReplace(FindAction::kFindNext, options);
    EXPECT_EQ(Marked(), after ? after : before);
    // The window is the same for all cases, so a search that does not wrap has to reset the
    // message of one that did.
    EXPECT_EQ(window_.status, FormatResString(wraps ? RES_SEARCH_WRAPPED : RES_READY));
    EXPECT_EQ(window_.find_box, options.find_text);
    EXPECT_EQ(user_.boxes.size(), after ? 0U : 1U);
    EXPECT_EQ(TakeBeeps(), after ? 0 : 1);
  }
}

TEST_F(Finding, AnEmptyTextDoesNothing) {
  Given("a[b]c");
  for (const FindAction action : {FindAction::kFindNext, FindAction::kReplace, FindAction::kReplaceAll}) {
    view_.OnFindReplace(action, {.replace_text = "x"});
  }
  view_.FindNext();
  EXPECT_EQ(Marked(), "a[b]c");
  EXPECT_THAT(user_.boxes, ElementsAre());
}

TEST_F(Finding, ReplaceChangesOnlyASelectedMatch) {
  Given("[x] Ab ab");
  view_.OnFindReplace(FindAction::kReplace, {"ab", "abc"});
  EXPECT_EQ(Marked(), "x [Ab] ab");
  // The first call only moved from x to the next match; this one replaces it and goes on.
  view_.OnFindReplace(FindAction::kReplace, {"ab", "abc"});
  EXPECT_EQ(Marked(), "x abc [ab]");
}

TEST_F(Finding, ReplaceAllIsOneStepAndClosesItsDialog) {
  Given("aAa\nb\na^");
  view_.Execute(Command::kReplace);
  // Nothing is found, so the dialog stays open, and the %s must reach the message unchanged.
  view_.OnFindReplace(FindAction::kReplaceAll, {"%s", ""});
  EXPECT_THAT(user_.boxes.back().text, HasSubstr("%s"));
  EXPECT_EQ(user_.boxes.back().caption, "Replace");
  EXPECT_TRUE(window_.dialog);
  EXPECT_FALSE(view_.IsModified());

  view_.OnFindReplace(FindAction::kReplaceAll, {"a", "aa"});
  // Four matches, A included, become two letters each; what was inserted is not searched again.
  EXPECT_EQ(Text(), "aaaaaa\nb\naa");
  EXPECT_EQ(user_.boxes.back().text, "4" + FormatResString(RES_REPLACED));
  EXPECT_FALSE(window_.dialog);
  view_.Undo();
  EXPECT_EQ(Text(), "aAa\nb\na");

  view_.OnFindReplace(FindAction::kReplaceAll, {"a", ""});
  EXPECT_EQ(Marked(), "\nb\n^");
}

TEST_F(Finding, TheOtherDialogTakesThePlaceOfTheOpenOne) {
  Given("a[bc\nd]");
  view_.Execute(Command::kFind);
  view_.MoveCaretTo({}, false);
  view_.Execute(Command::kFind);
  view_.Execute(Command::kReplace);
  // Only the first line of the selection was taken, and the text survives the change of dialogs.
  EXPECT_EQ(window_.dialog, std::pair(FindDialogKind::kReplace, std::string("bc")));
  view_.OnFindReplace(FindAction::kClose, {"d"});
  EXPECT_FALSE(window_.dialog);
  view_.Execute(Command::kFindNext);
  EXPECT_EQ(Marked(), "abc\n[d]");
}

}  // namespace
}  // namespace pexin::reports
