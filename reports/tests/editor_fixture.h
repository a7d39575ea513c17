// An editor in a window of 400 by 200 pixels, with a font of 10 by 20: ten rows of forty columns.
#pragma once

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "reports/app/report_view.h"
#include "testing/fixture.h"

namespace pexin::reports {

// GoogleTest finds these by the argument's namespace, so they have to stay in the one that holds
// TextPos. A failed comparison then shows 0:3-0:5 instead of raw bytes.
inline void PrintTo(TextPos pos, std::ostream* out) { *out << pos.line << ':' << pos.col; }
inline void PrintTo(TextRange range, std::ostream* out) {
  *out << ::testing::PrintToString(range.start) << '-' << ::testing::PrintToString(range.end);
}

inline constexpr int kCharWidth = 10;
inline constexpr int kRowHeight = 20;
inline constexpr Modifiers kShift = {.shift = true};
inline constexpr Modifiers kCtrl = {.ctrl = true};

// Every byte is equally wide, control characters included, so a column's x is ten times its
// number.
inline FontMetrics TestFont() {
  FontMetrics font{.line_height = kRowHeight};
  font.widths.fill(kCharWidth);
  return font;
}

// Plays both the window and the frame around it, so one object serves for both arguments of the
// view. What the view sends is kept in the fields below for tests to read, and what it asks for is
// answered from them.
struct FakeWindow : EditWindow, ViewFrame {
  platform::WindowHandle MainWindow() const override { return 0; }
  Size ClientSize() const override { return {400, 200}; }
  FontMetrics SelectFont(const LogFont& font) override {
    selected_font = font;
    return TestFont();
  }
  // Areas pile up until a test clears the list.
  void Invalidate(Rect area) override { invalid.push_back(area); }
  void SetScrollBars(const ScrollBar& /*horizontal*/, const ScrollBar& bar) override { vertical = bar; }
  void PlaceCaret(std::optional<Point> top) override { caret = top; }
  void SetMouseCursor(MouseCursor shape) override { cursor = shape; }
  void RepeatMouseMove() override { repeat = true; }
  void ShowPopupMenu(Point /*at*/) override { ++popups; }
  bool HasClipboardText() const override { return !clipboard.empty(); }
  std::string ClipboardText() const override { return clipboard; }
  void SetClipboardText(std::string_view text) override { clipboard = text; }
  // One dialog may be open at a time, so the view has to close it before it opens the other kind.
  void OpenFindDialog(FindDialogKind kind, const FindOptions& options) override {
    EXPECT_FALSE(dialog) << "two dialogs at once";
    dialog = {kind, options.find_text};
  }
  void RaiseFindDialog() override {}
  void CloseFindDialog() override { dialog.reset(); }

  void SetMessageText(std::string_view text) override { status = text; }
  void SetFindBoxText(std::string_view text) override { find_box = text; }
  int Dpi() const override { return 96; }
  // A negative height in a LogFont is the character height itself, so -13 gives 13.
  int CharacterHeight(const LogFont& font) const override { return -font.height; }
  // Answers come from typed in order; an empty queue means that the user cancelled.
  std::optional<std::string> AskLineNumber(std::string_view text) override {
    offered.emplace_back(text);
    if (typed.empty()) return std::nullopt;
    const std::string answer = typed.front();
    typed.pop_front();
    return answer;
  }
  std::optional<std::string> AskProjectFindText(std::string_view text) override { return std::string(text); }
  std::optional<Preferences> AskPreferences(const Preferences& shown) override {
    return on_preferences(shown);
  }

  LogFont selected_font;
  std::vector<Rect> invalid;
  ScrollBar vertical;
  std::optional<Point> caret;
  MouseCursor cursor = MouseCursor::kArrow;
  bool repeat = false;
  int popups = 0;
  std::string clipboard;
  std::optional<std::pair<FindDialogKind, std::string>> dialog;
  std::string status;
  std::string find_box;
  std::deque<std::string> typed;
  std::vector<std::string> offered;
  // Has to be set before a test opens the preferences, since calling an empty std::function
  // throws.
  std::function<std::optional<Preferences>(Preferences)> on_preferences;
};

// With LF between the lines.
inline std::string TextOf(const KEditView& view) {
  std::string text = view.Lines()[0].text;
  for (int line = 1; line < view.LineCount(); ++line) text += '\n' + view.Lines()[line].text;
  return text;
}

class EditorFixture : public testing::Fixture {
 protected:
  EditorFixture() { view_.SetEditFont({.height = -13, .face = "Test"}); }

  void Load(std::string_view text) {
    // The added line end closes the last line, so "a\nb" loads as two lines and "" as one empty
    // line.
    const std::string bytes = std::string(text) + '\n';
    std::string_view rest = bytes;
    // The reader is called until it returns nothing: the first call hands over the whole text and
    // leaves rest empty for the next.
    view_.SerializeText([&rest] { return std::exchange(rest, {}); });
  }
  // The count must be at least 1. Load adds the last line end, hence one less here.
  void LoadLines(int count) { Load(std::string(count - 1, '\n')); }
  std::string Text() const { return TextOf(view_); }

  // Loads a text in which ^ marks the caret, or [ and ] a selection that was made forwards.
  void Given(std::string marked) {
    const auto take = [&marked](char mark) -> std::optional<TextPos> {
      const std::size_t at = marked.find(mark);
      if (at == std::string::npos) return std::nullopt;
      const auto before = platform::Split(std::string_view(marked).substr(0, at), '\n');
      const TextPos pos = {static_cast<int>(before.size()) - 1, Length(before.back())};
      marked.erase(at, 1);
      return pos;
    };
    // The order counts: [ must be gone before ] is located, or an end on the same line would come
    // out one column too far.
    const auto caret = take('^');
    const auto start = take('[');
    const auto end = take(']');
    Load(marked);
    view_.MoveCaretTo(start.value_or(caret.value_or(TextPos{})), false);
    if (end) view_.MoveCaretTo(*end, true);
  }

  // The text with the same marks.
  std::string Marked() const {
    TextLines lines;
    for (int line = 0; line < view_.LineCount(); ++line) lines.push_back(view_.Lines()[line].text);
    const auto put = [&lines](TextPos pos, const char* mark) { lines.at(pos.line).insert(pos.col, mark); };
    if (view_.HasSelection()) {
      // The end goes in first, because a mark put at the start would shift it on the same line.
      // The marks do not tell at which end the caret is.
      put(view_.Selection().end, "]");
      put(view_.Selection().start, "[");
    } else {
      put(view_.Caret(), "^");
    }
    return platform::Join(lines, "\n");
  }

  void Press(Key key, Modifiers modifiers = {}) { view_.OnKeyDown(key, modifiers); }
  void Type(std::string_view text) {
    for (const char ch : text) view_.OnChar(ch, {});
  }
  int TakeBeeps() { return std::exchange(user_.beeps, 0); }
  // The middle of the row, at the left edge of the column.
  Point At(int row, int col) const {
    // The row is counted from the top of the window, not of the text: without a margin, row 2 and
    // column 3 give 30,50.
    return {view_.GetLeftMargin() + col * kCharWidth, row * kRowHeight + kRowHeight / 2};
  }

  // Declared before the view, which is built with it and must be destroyed first.
  FakeWindow window_;
  CReportvuView view_{window_, window_};
};

}  // namespace pexin::reports
