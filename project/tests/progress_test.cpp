/*
 * Drives progress windows through their exported calls and checks what a user would see. A window
 * is addressed by the slot number that its creation returns, and steps, percentages and texts sent
 * to that slot end up as drawn states. Most tests read those states from the fixture's recording
 * user interface, one paints into a pixel canvas, and the last group shows real Qt widgets and
 * compares them with the window messages sent.
 */
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <set>
#include <utility>

#include "project/tests/pixel_canvas.h"
#include "shared/project.h"
#include "testing/fixture.h"

namespace pexin::project {
namespace {

using ::testing::ElementsAre;

class Progress : public testing::Fixture {
 protected:
  // The percentages drawn since the last call.
  std::vector<int> Drawn() {
    std::vector<int> percentages;
    // Taking the record leaves an empty one behind, so the next case starts without the states of
    // this one.
    for (const auto& state : std::exchange(user_.progress, {})) percentages.push_back(state.percent);
    return percentages;
  }
};

TEST_F(Progress, StepsAreDrawnByGranularityAndSegment) {
  // The leading 0 is drawn on creation. Percentages are rounded: of 200 steps, 38 are 19% and stay
  // at 10, while 39 are 19.5%, count as 20 and are drawn. A granularity of 0 acts like 5. The end
  // is drawn even off the grid, as with 90 and then 100, and steps beyond it add nothing. A total
  // of 0 never advances.
  const struct {
    uint32_t total;
    int16_t granularity;
    int steps;
    std::vector<int> drawn;
  } cases[] = {
      {3, 1, 4, {0, 33, 67, 100}},
      {100, 0, 11, {0, 5, 10}},
      {200, 10, 38, {0, 10}},
      {200, 10, 39, {0, 10, 20}},
      {10, 30, 10, {0, 30, 60, 90, 100}},
      {100, -1, 50, {0, 25, 50}},
      {0, 1, 5, {0}},
  };
  for (const auto& one : cases) {
    const PROGRESS_SLOT slot = CREATE_QPROGRESS_WINDOW(0, "c", "t", 0, nullptr, one.total, one.granularity);
    for (int step = 0; step < one.steps; ++step) STEP_COMPLETED(slot);
    DESTROY_PROGRESS_WINDOW(slot);
    EXPECT_EQ(Drawn(), one.drawn) << one.total << " by " << one.granularity;
  }
}

TEST_F(Progress, ASetPercentageEndsCountingUntilTheBarIsReset) {
  const PROGRESS_SLOT slot = CREATE_PROGRESS_WINDOW(0, "c", "t", 0, nullptr, 4);
  SET_PROGRESS_DATA(slot, "ignored", 101);
  SET_PROGRESS_DATA(slot, "ignored", -1);
  // One step of four gives 25, so the two percentages out of range neither drew anything nor ended
  // the counting.
  STEP_COMPLETED(slot);
  SET_PROGRESS_DATA(slot, "t", 42);
  STEP_COMPLETED(slot);
  RESET_PROGRESS_BAR(slot, 100);
  // The count needs more than 16 bits. Narrowed, it would be 7 and draw 7%; taken whole, it passes
  // the total of 100 and draws 100.
  SKIP_STEPS(slot, 65536 + 7);
  EXPECT_THAT(Drawn(), ElementsAre(0, 25, 42, 0, 100));
}

TEST_F(Progress, LongTextsAreDroppedAtFirstAndCutLater) {
  const std::string text(200, 'x');
  const PROGRESS_SLOT slot =
      CREATE_PROGRESS_WINDOW(0, text.substr(0, 127).c_str(), text.substr(0, 126).c_str(), 0, nullptr, 0);
  // On creation a caption of 127 characters is dropped entirely, while a text of 126 is kept. The
  // later changes cut 200 characters to 127 instead.
  EXPECT_EQ(user_.progress.back(), (platform::ProgressState{"", text.substr(0, 126)}));
  MODIFY_PROGRESS_CAPTION(slot, text.c_str());
  MODIFY_PROGRESS_TEXT(slot, text.c_str());
  EXPECT_EQ(user_.progress.back(), (platform::ProgressState{text.substr(0, 127), text.substr(0, 127)}));
}

TEST_F(Progress, TenSlotsAreHandedOutLowestFirst) {
  for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(CREATE_PROGRESS_WINDOW(0, "", "", 0, nullptr, 0), slot);
  EXPECT_EQ(CREATE_PROGRESS_WINDOW(0, "", "", 0, nullptr, 0), -1);
  // Fetched while the slot is in use, because after the destruction the slot answers 0 and the
  // handle could no longer be checked.
  const uint16_t window = GET_PROGRESS_HWND(4);
  EXPECT_EQ(platform::InfoOf(window)->class_name, "PexinProgressClass");

  // The second 4 is a slot already free, and -1 and 10 lie outside the table. The calls must
  // tolerate them, and the count of 9 open windows below shows that the repeat closed nothing
  // else.
  for (const PROGRESS_SLOT slot : {4, 4, -1, 10}) {
    DESTROY_PROGRESS_WINDOW(slot);
    STEP_COMPLETED(slot);
    EXPECT_EQ(GET_PROGRESS_HWND(slot), 0);
    EXPECT_EQ(USER_BREAK_REQUESTED(slot), 0);
  }
  EXPECT_FALSE(platform::IsWindow(window));
  EXPECT_EQ(user_.open_progress_windows, 9);
  EXPECT_EQ(CREATE_PROGRESS_WINDOW(0, "", "", 0, nullptr, 0), 4);
}

TEST_F(Progress, OnlyAWindowWithAButtonIsCancelledAndThenForGood) {
  const PROGRESS_SLOT plain = CREATE_PROGRESS_WINDOW(0, "", "", 0, nullptr, 0);
  const PROGRESS_SLOT with_button = CREATE_PROGRESS_WINDOW(0, "", "", 1, nullptr, 0);
  EXPECT_EQ(USER_BREAK_REQUESTED(with_button), 0);
  user_.cancels_progress = [](const auto&) { return true; };
  EXPECT_EQ(USER_BREAK_REQUESTED(plain), 0);
  EXPECT_EQ(USER_BREAK_REQUESTED(with_button), 1);
  user_.cancels_progress = nullptr;
  RESET_PROGRESS_BAR(with_button, 5);
  // The user interface no longer asks to cancel and the bar has been reset, but the slot remembers
  // the first request.
  EXPECT_EQ(USER_BREAK_REQUESTED(with_button), 1);
}

TEST_F(Progress, MouseMessagesCancelOnlyWhenPressAndReleaseAreOnTheButton) {
  const PROGRESS_SLOT slot = CREATE_PROGRESS_WINDOW(0, "", "", 1, nullptr, 0);
  const auto click = [&](int press_x, int release_x) {
    // The position packs y into the high word and x into the low one. At y 90 the button spans x
    // 115 to 202, so 203 and 114 miss it by one pixel. The successful click has to come last,
    // since a cancelled window stays cancelled.
    PROGRESS_WND_PROC(GET_PROGRESS_HWND(slot), 0x0201, 0, 90 << 16 | press_x);
    PROGRESS_WND_PROC(GET_PROGRESS_HWND(slot), 0x0202, 0, 90 << 16 | release_x);
    return USER_BREAK_REQUESTED(slot);
  };
  EXPECT_EQ(click(115, 203), 0);
  EXPECT_EQ(click(114, 150), 0);
  EXPECT_EQ(click(115, 202), 1);
}

TEST_F(Progress, PaintsItsTextsAndASegmentForEveryFivePercent) {
  // Keeps a copy of the request, whose `paint` the test can then call on a canvas of its own.
  struct Painter : platform::ConsoleInterface {
    std::unique_ptr<platform::ProgressView> OpenProgress(const platform::ProgressRequest& opened) override {
      request = opened;
      return ConsoleInterface::OpenProgress(opened);
    }
    platform::ProgressRequest request;
  } painter;
  const platform::ScopedUserInterface installed(painter);
  const PROGRESS_SLOT slot = CREATE_PROGRESS_WINDOW(0, "Caption", "Text", 1, std::string(32, 'x').c_str(), 0);
  // The null text leaves `Text` as it was, as the painted texts show.
  SET_PROGRESS_DATA(slot, nullptr, 14);

  PixelCanvas canvas;
  painter.request.paint(canvas);
  EXPECT_EQ(canvas.texts, "Caption|Text|");
  // 14% holds two whole fives, hence two segments. They are 13 pixels wide and start at x 10 and
  // 25, 15 pixels apart.
  EXPECT_EQ(canvas.Row(60, 7, 45), ".S.#############..#############.......");
  // The button text of 32 characters is not taken, and the default appears in its place.
  EXPECT_EQ(painter.request.button, "Cancel");
  EXPECT_EQ(painter.request.client, (platform::Rect{0, 0, 318, 112}));
}

// The window as Qt shows it, off the screen.
class ShownProgress : public Progress {
 protected:
  static constexpr uint16_t kMouseMove = 0x0200;
  static constexpr uint16_t kButtonDown = 0x0201;
  static constexpr uint16_t kButtonUp = 0x0202;
  static constexpr uint16_t kCommand = 0x0111;
  static constexpr int32_t kOnButton = 90 << 16 | 150;
  static constexpr int32_t kOffButton = 40 << 16 | 150;

  struct Shown {
    PROGRESS_SLOT slot;
    uint16_t window;
    QPushButton* button;  // null when Qt shows none
  };

  Shown Open() {
    const PROGRESS_SLOT slot = CREATE_PROGRESS_WINDOW(0, "Copying", "LIB", 1, nullptr, 0);
    for (QWidget* shown : QApplication::topLevelWidgets()) {
      auto* button = shown->findChild<QPushButton*>("2");
      // Windows opened earlier have a button of the same name. The set passes over those already
      // handed out, so a second `Open` returns the new window's button.
      if (button && opened_.insert(button).second) return {slot, GET_PROGRESS_HWND(slot), button};
    }
    return {slot, GET_PROGRESS_HWND(slot), nullptr};
  }

 private:
  platform::ScopedUserInterface qt_{*platform::PexinQtUserInterface()};
  std::set<QPushButton*> opened_;
};

TEST_F(ShownProgress, MouseMessagesPushAndReleaseTheButtonAsTheMouseDoes) {
  const auto [slot, window, button] = Open();
  ASSERT_TRUE(button);
  QWidget& shown = *button->window();
  const QImage released = shown.grab().toImage();
  const struct {
    uint16_t message;
    int32_t where;
    bool pushed;
  } steps[] = {
      {kMouseMove, kOnButton, false},  {kButtonDown, kOffButton, false}, {kButtonDown, kOnButton, true},
      {kMouseMove, kOffButton, false}, {kMouseMove, kOnButton, true},    {kButtonUp, kOffButton, false},
      {kMouseMove, kOnButton, false},  {kButtonDown, kOnButton, true},   {kButtonUp, kOnButton, false},
  };
  for (size_t step = 0; step < std::size(steps); ++step) {
    PROGRESS_WND_PROC(window, steps[step].message, 0, steps[step].where);
    EXPECT_EQ(button->isDown(), steps[step].pushed) << "step " << step;
  }
  EXPECT_TRUE(button->isEnabled());

  PROGRESS_WND_PROC(window, kButtonDown, 0, kOnButton);
  const QImage pushed = shown.grab().toImage();
  PROGRESS_WND_PROC(window, kButtonUp, 0, kOffButton);
  EXPECT_TRUE(shown.grab().toImage() == released);
  QTest::mousePress(button, Qt::LeftButton);
  EXPECT_TRUE(shown.grab().toImage() == pushed);
  // Without this, the two comparisons above would also hold if the button looked the same in both
  // states.
  EXPECT_FALSE(pushed == released);
}

TEST_F(ShownProgress, TheCancelCommandDisablesTheButtonForGood) {
  const Shown commanded = Open();
  const Shown clicked = Open();
  ASSERT_TRUE(commanded.button && clicked.button);
  PROGRESS_WND_PROC(commanded.window, kCommand, 1, 0);
  // Command 1 is not the button's; 2, which is also the name of the Qt button, cancels.
  EXPECT_TRUE(commanded.button->isEnabled());
  PROGRESS_WND_PROC(commanded.window, kCommand, 2, 0);
  EXPECT_FALSE(commanded.button->isEnabled());
  PROGRESS_WND_PROC(commanded.window, kButtonDown, 0, kOnButton);
  EXPECT_FALSE(commanded.button->isDown());
  EXPECT_EQ(USER_BREAK_REQUESTED(commanded.slot), 1);

  // A click posts the command, which arrives while the caller asks.
  PROGRESS_WND_PROC(clicked.window, kButtonDown, 0, kOnButton);
  PROGRESS_WND_PROC(clicked.window, kButtonUp, 0, kOnButton);
  // The button is still enabled because the posted command has not been handled yet; the question
  // on the next line handles it and already answers 1.
  EXPECT_TRUE(clicked.button->isEnabled());
  EXPECT_EQ(USER_BREAK_REQUESTED(clicked.slot), 1);
  EXPECT_FALSE(clicked.button->isEnabled());
  EXPECT_FALSE(clicked.button->isDown());
}

}  // namespace
}  // namespace pexin::project
