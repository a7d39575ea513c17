/*
 * Tests undo and redo, first with fixed key sequences and then with 12000 random steps. In the
 * random test each edit goes both to the view and to Model, which keeps whole texts instead of
 * changes. After each step the two must agree on the text and on whether undo and redo are
 * possible, so both have to count the same edits as steps.
 */
#include <algorithm>
#include <random>

#include "reports/tests/editor_fixture.h"

namespace pexin::reports {
namespace {

class Undo : public EditorFixture {
 protected:
  // x types, u undoes, r redoes, s saves; the result has * for each step that leaves the text modified.
  std::string ModifiedAfter(std::string_view steps) {
    Load("");
    std::string flags;
    for (const char step : steps) {
      if (step == 'x') Type("x");
      if (step == 'u') view_.Undo();
      if (step == 'r') view_.Redo();
      if (step == 's') view_.MarkSaved();
      flags += view_.IsModified() ? '*' : '-';
    }
    return flags;
  }

  int UndoAll() {
    int count = 0;
    for (; view_.CanUndo(); ++count) view_.Undo();
    return count;
  }
};

TEST_F(Undo, KnowsWhenTheTextIsTheSavedOne) {
  EXPECT_EQ(ModifiedAfter("xuru"), "*-*-");
  // Undoing back to the saved text clears the mark, but redoing to it does not: the final r
  // restores the saved "x" and still gives *.
  EXPECT_EQ(ModifiedAfter("xsur"), "*-**");
  EXPECT_EQ(ModifiedAfter("xxsxuuu"), "**-*-**");
  EXPECT_EQ(ModifiedAfter("xxusruu"), "***-*-*");
}

TEST_F(Undo, HoldsTheLast512Operations) {
  Type(std::string(600, 'a'));
  // Each typed character is an operation of its own. Of 600 the oldest 88 can no longer be undone,
  // so their text remains.
  EXPECT_EQ(UndoAll(), 512);
  EXPECT_EQ(Text(), std::string(88, 'a'));
  while (view_.CanRedo()) view_.Redo();
  EXPECT_EQ(Text(), std::string(600, 'a'));

  for (int i = 0; i < 10; ++i) view_.Undo();
  Type("b");
  EXPECT_FALSE(view_.CanRedo());
  // Ten undos leave 502 operations, and the typed b makes 503. It also drops the ten that could
  // have been redone.
  EXPECT_EQ(UndoAll(), 503);
  EXPECT_EQ(Text(), std::string(88, 'a'));
}

TEST_F(Undo, ExchangesTheCaret) {
  Given("ab\n^cd");
  Press(Key::kBackspace);
  Press(Key::kEnd);
  view_.Undo();
  EXPECT_EQ(Marked(), "ab\n^cd");
  view_.Redo();
  // Undo keeps the caret it finds, here at the end of the line after End, and redo puts it back
  // there, not to the place of the joint after "ab".
  EXPECT_EQ(Marked(), "abcd^");
}

// The reference: one string, and a whole copy of it for every step that can be undone.
class Model {
 public:
  const std::string& text() const { return history_[now_]; }
  bool CanUndo() const { return now_ > 0; }
  bool CanRedo() const { return now_ + 1 < history_.size(); }
  // The bool counts as 0 or 1, so the index stays put when there is nothing to undo and cannot
  // wrap below zero.
  void Undo() { now_ -= CanUndo(); }
  void Redo() { now_ += CanRedo(); }

  void Become(std::string text) {
    // A new text discards those that could still be redone.
    history_.resize(now_ + 1);
    history_.push_back(std::move(text));
    // 513 texts make 512 steps, the limit of the view.
    if (history_.size() > 513) history_.pop_front();
    now_ = history_.size() - 1;
  }
  void Replace(std::size_t from, std::size_t to, std::string_view with) {
    // A change that removes and inserts nothing is no step, for example Backspace at the very
    // start.
    if (from < to || !with.empty()) Become(std::string(text()).replace(from, to - from, with));
  }

  TextPos PosOf(std::size_t offset) const {
    const auto before = platform::Split(std::string_view(text()).substr(0, offset), '\n');
    return {static_cast<int>(before.size()) - 1, Length(before.back())};
  }

 private:
  std::deque<std::string> history_ = {""};
  std::size_t now_ = 0;
};

class RandomEdits : public EditorFixture {
 protected:
  std::size_t Below(std::size_t limit) { return random_() % limit; }

  void Edit() {
    const std::size_t size = model_.text().size();
    const std::size_t from = Below(size + 1);
    // One edit in three tries a selection of up to 11 bytes, cut at the end of the text; a length
    // of 0 leaves just a caret.
    const std::size_t to = Below(3) == 0 ? std::min(from + Below(12), size) : from;
    view_.MoveCaretTo(model_.PosOf(from), false);
    view_.MoveCaretTo(model_.PosOf(to), true);
    switch (Below(7)) {
      case 0:
        Type("a");
        return model_.Replace(from, to, "a");
      case 1:
        Press(Key::kEnter);
        return model_.Replace(from, to, "\n");
      case 2:
        Press(Key::kBackspace);
        // With a selection only that goes; without one, the byte before the caret, where a line
        // end counts as one byte.
        return model_.Replace(from == to && from > 0 ? from - 1 : from, to, "");
      case 3:
        Press(Key::kDelete);
        return model_.Replace(from, from == to && to < size ? to + 1 : to, "");
      case 4:
        view_.PasteLines({"ab", "", "c"});
        return model_.Replace(from, to, "ab\n\nc");
      case 5:
        return Move(from, to, Below(size + 1));
      default:
        view_.OnFindReplace(FindAction::kReplaceAll, {.find_text = "ab", .replace_text = "b"});
        // Replacing all is a single step, and none at all without a match.
        if (model_.text().find("ab") != std::string::npos)
          model_.Become(platform::ReplaceAll(model_.text(), "ab", "b"));
    }
  }

  // Drags the selection to `target`, where both are in the window.
  void Move(std::size_t from, std::size_t to, std::size_t target) {
    const auto point_of = [this](std::size_t offset) {
      const auto [line, col] = model_.PosOf(offset);
      const Point point = At(line - view_.TopLine(), col);
      // At() knows nothing of scrolling, so the top line and the horizontal offset are taken off
      // here.
      return Point{point.x - view_.ScrollX(), point.y};
    };
    const Point press = point_of(from);
    const Point release = point_of(target);
    const auto visible = [](Point point) {
      return point.x >= 0 && point.x < 400 && point.y >= 0 && point.y < 200;
    };
    // Dropping inside the selection changes nothing and is skipped. A target equal to `to` goes
    // through: the text stays the same, yet it counts as a step.
    if (from == to || (target >= from && target < to) || !visible(press) || !visible(release)) return;
    view_.OnLButtonDown(press);
    view_.OnMouseMove(release, {});
    view_.OnLButtonUp(release, {});
    std::string text = model_.text();
    const auto at = [&text](std::size_t offset) {
      return text.begin() + static_cast<std::ptrdiff_t>(offset);
    };
    // Moving a range is a rotation: in "abcdef" with from 1, to 3 and target 5, "bc" and "de"
    // change places and give "adebcf".
    target < from ? std::rotate(at(target), at(from), at(to)) : std::rotate(at(from), at(to), at(target));
    model_.Become(text);
  }

  // Without a random seed, so that a failure can be repeated.
  std::mt19937 random_{7};
  Model model_;
};

TEST_F(RandomEdits, AgreeWithAPlainModel) {
  std::string saved;
  for (int step = 0; step < 12000; ++step) {
    const std::size_t choice = Below(20);
    // Each 3000th step undoes 600 times, more than the history holds, so both sides run into its
    // oldest text.
    const std::size_t repeats = step % 3000 == 2999 ? 600 : 1 + Below(4);
    if (choice == 0 || repeats == 600) {
      for (std::size_t i = 0; i < repeats; ++i) view_.Undo(), model_.Undo();
    } else if (choice == 1) {
      view_.Undo(), model_.Undo();
    } else if (choice < 4) {
      for (std::size_t i = 0; i < repeats; ++i) view_.Redo(), model_.Redo();
    } else if (choice == 4) {
      view_.MarkSaved();
      saved = model_.text();
    } else {
      Edit();
    }
    ASSERT_EQ(Text(), model_.text()) << "step " << step;
    // The view may report a change although the text equals the saved one, but not the reverse,
    // which could lose work.
    ASSERT_TRUE(view_.IsModified() || model_.text() == saved) << "step " << step;
    ASSERT_EQ(view_.CanUndo(), model_.CanUndo()) << "step " << step;
    ASSERT_EQ(view_.CanRedo(), model_.CanRedo()) << "step " << step;
    ASSERT_NO_THROW(Marked()) << "the caret left the text in step " << step;
  }
}

}  // namespace
}  // namespace pexin::reports
