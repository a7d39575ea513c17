/*
 * Checks commands of the editor window through a fixture that supplies the typed answers, records
 * message boxes and stands in for the dialogs. Some tests create a window of the project manager's
 * class to see what the command sends it. The tests of settings destroy one view and create a
 * second, so that values have to pass through the INI file.
 */
#include "platform/format.h"
#include "platform/ini.h"
#include "reports/tests/editor_fixture.h"
#include "shared/pcm_mailbox.h"

namespace pexin::reports {
namespace {

using Commands = EditorFixture;
using ::testing::ElementsAre;

TEST_F(Commands, GoToAsksAgainUntilTheLineExists) {
  Given("^a\nb\nc");
  // The text has three lines, so 0 and 4 are out of range and "x2" is no number, which makes three
  // warnings. " 2nd" is accepted as 2 despite the blank and the letters after it. Each new prompt
  // offers the previous answer.
  window_.typed = {"0", "4", "x2", " 2nd"};
  view_.Execute(Command::kGoTo);
  EXPECT_EQ(Marked(), "a\n^b\nc");
  EXPECT_THAT(window_.offered, ElementsAre("", "0", "4", "x2"));
  EXPECT_EQ(user_.BoxTexts(), std::vector<std::string>(3, "Line number out of range."));
}

TEST_F(Commands, FindInProjectHandsTheWordToTheProjectManager) {
  testing::LayOutProject();
  Load("signal clk_in is unused");
  // Column 9 lies inside "clk_in", which starts at column 7, so the double click selects that
  // word.
  view_.OnLButtonDblClk(At(0, 9));
  view_.Execute(Command::kFindInProject);
  EXPECT_THAT(user_.BoxTexts(), ElementsAre("Project Manager not started."));
  EXPECT_FALSE(view_.IsEnabled(Command::kProjectManager));

  std::vector<std::string> requests;
  const platform::Window manager(
      {.class_name = mailbox::kProjectManagerClass}, [&](const platform::Message& m) {
        // The INI file is read while the message is being handled, which proves that the word was
        // written before the message was sent.
        requests.push_back(platform::Format("%#x %d %d %s", m.id, m.first, m.second,
                                            platform::ReadIni(testing::kProjectFile, "APP_48", "find", "")));
        return 0;
      });
  view_.Execute(Command::kFindInProject);
  EXPECT_THAT(requests, ElementsAre("0x590 21 7 clk_in"));
}

TEST_F(Commands, ProjectManagerActivatesItsWindow) {
  const testing::RecordingWindow manager({.class_name = mailbox::kProjectManagerClass});
  view_.Execute(Command::kProjectManager);
  EXPECT_THAT(manager.messages(), ElementsAre(platform::Message{.id = platform::kActivateMessage}));
}

TEST_F(Commands, AnUntouchedPreferencesSheetKeepsTheFont) {
  const LogFont before = view_.EditFont();
  window_.on_preferences = [](Preferences shown) {
    // The sheet shows whole points while the font is stored in pixels, so handing back the same
    // points must not change the font through rounding.
    EXPECT_EQ(shown.points, 10);
    return shown;
  };
  view_.Execute(Command::kPreferences);
  EXPECT_EQ(view_.EditFont(), before);
}

TEST_F(Commands, SettingsButAutoIndentLastUntilTheNextRun) {
  // A negative tab size and a font entry with too few fields must both give way to defaults: 8
  // columns and the font passed to OnCreate.
  testing::WriteFile("C:\\WINDOWS\\REPORTVU.INI", "[General]\r\nTabStops=-3\r\nFont=1,2,3\r\n");
  view_.OnCreate({.face = "Fallback"});
  EXPECT_EQ(view_.TabSize(), 8);
  EXPECT_EQ(view_.EditFont().face, "Fallback");
  EXPECT_TRUE(view_.m_selMargin);

  window_.on_preferences = [](const Preferences&) {
    return Preferences{.tab_size = 3,
                       .auto_indent = true,
                       .face = "A, B",
                       .points = 12,
                       .bold = true,
                       .show_proportional = true};
  };
  view_.Execute(Command::kPreferences);
  view_.Execute(Command::kLineNumbers);
  view_.OnDestroy();
  EXPECT_THAT(platform::Lines(testing::ReadFile("C:\\WINDOWS\\REPORTVU.INI")),
              ::testing::IsSupersetOf({"SelMargin=0", "TabStops=3", "LineNumbers=1", "ShowPropFonts=1",
                                       "Font=-16,0,0,0,700,0,0,0,0,0,0,0,0,A, B"}));

  CReportvuView next(window_, window_);
  // An empty fallback font is passed, so the font compared below can only come from the file.
  next.OnCreate({});
  EXPECT_EQ(next.EditFont(), view_.EditFont());
  EXPECT_EQ(next.TabSize(), 3);
  EXPECT_TRUE(next.m_lineNumbers);
  EXPECT_FALSE(next.m_selMargin || next.m_autoIndent);
}

TEST_F(Commands, AFaceOfAnyLengthIsAskedForAgainInTheNextRun) {
  // The name has 36 characters, more than the 31 that fit the face name of a Windows LOGFONT, so a
  // shortened copy would show up in the comparisons.
  const std::string face = "Noto Sans Mono CJK JP Regular [GOOG]";
  window_.on_preferences = [&face](Preferences shown) {
    shown.face = face;
    return shown;
  };
  view_.Execute(Command::kPreferences);
  view_.OnDestroy();
  EXPECT_THAT(platform::Lines(testing::ReadFile("C:\\WINDOWS\\REPORTVU.INI")),
              ::testing::Contains("Font=-13,0,0,0,400,0,0,0,0,0,0,0,0," + face));

  // Cleared so that the check below sees the font selected by the second view, not one left over
  // from the first.
  window_.selected_font = {};
  CReportvuView next(window_, window_);
  next.OnCreate({.face = "Fallback"});
  EXPECT_EQ(window_.selected_font.face, face);
  EXPECT_EQ(next.EditFont(), view_.EditFont());
}

}  // namespace
}  // namespace pexin::reports
