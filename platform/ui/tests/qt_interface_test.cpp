#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_text.h"
#include "testing/fixture.h"

namespace pexin::platform::ui {
namespace {

using ::testing::ElementsAre;

class QtInterface : public testing::Fixture {
 protected:
  QtInterface() { EnsureApplication(); }

  // Plays the user of the next modal dialog.
  template <typename Dialog, typename Action>
  static void OnDialog(Action action) {
    QTimer::singleShot(0, [action] { action(*qobject_cast<Dialog*>(QApplication::activeModalWidget())); });
  }

  UserInterface& qt_ = *PexinQtUserInterface();
};

TEST(QtText, TakesWhatIsNotUtf8AsLatin1) {
  EXPECT_EQ(ToQt("\xC3\xA9"), QString(QChar(0xE9)));
  EXPECT_EQ(ToQt("\xE9"), QString(QChar(0xE9)));
}

TEST_F(QtInterface, EnterGivesTheDefaultAnswerAndEscapeTheSafeOne) {
  const struct {
    Buttons buttons;
    std::optional<Answer> default_answer;
    Qt::Key key;
    Answer expected;
  } cases[] = {
      {Buttons::kYesNo, std::nullopt, Qt::Key_Return, Answer::kYes},
      {Buttons::kYesNoCancel, Answer::kNo, Qt::Key_Return, Answer::kNo},
      {Buttons::kYesNo, std::nullopt, Qt::Key_Escape, Answer::kNo},
      {Buttons::kOkCancel, std::nullopt, Qt::Key_Escape, Answer::kCancel},
  };
  for (const auto& one : cases) {
    OnDialog<QMessageBox>([&](QMessageBox& box) { QTest::keyClick(&box, one.key); });
    EXPECT_EQ(
        qt_.ShowMessage({.text = "Sure?", .buttons = one.buttons, .default_answer = one.default_answer}),
        one.expected);
  }
}

TEST_F(QtInterface, AMessageBoxLiesOverItsOwnerAndOnTheScreen) {
  const auto place_over = [this](Rect rect) {
    const Window owner({.class_name = "Owner", .rect = rect});
    QRect place;
    OnDialog<QMessageBox>([&place](QMessageBox& box) {
      place = box.frameGeometry();
      box.accept();
    });
    qt_.ShowMessage({.owner = owner.handle(), .text = "Look here."});
    return place;
  };
  EXPECT_LE((place_over({20, 40, 420, 240}).center() - QPoint(220, 140)).manhattanLength(), 8);  // its frame
  EXPECT_EQ(place_over({-300, -300, 10, 10}).topLeft(), QPoint(0, 0));
  EXPECT_TRUE(QApplication::primaryScreen()->geometry().contains(place_over({9000, 9000, 9100, 9100})));
}

TEST_F(QtInterface, TheHourglassNestsAndGivesWayToAMessageBox) {
  const ScopedUserInterface installed(qt_);
  const auto shape = [] {
    return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::BlankCursor;
  };
  {
    const WaitCursor outer;
    { const WaitCursor inner; }
    OnDialog<QMessageBox>([&](QMessageBox& box) {
      EXPECT_EQ(shape(), Qt::ArrowCursor);
      box.accept();
    });
    qt_.ShowMessage({.text = "Done"});
    EXPECT_EQ(shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(QtInterface, FileDialogGivesDosPathsAndTheChosenFilter) {
  testing::WriteFile("D:\\Nets\\TOP.XNF", "");
  int extra_clicks = 0;
  OnDialog<QFileDialog>([](QFileDialog& dialog) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      if (button->text() == "Options") button->click();
    }
    auto* filters = dialog.findChild<QComboBox*>("fileTypeCombo");
    EXPECT_EQ(filters->currentText(), "XNF (*.xnf)");
    QTest::keyClick(filters, Qt::Key_Down);
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText("TOP.XNF");
    static_cast<QDialog&>(dialog).accept();
  });
  const auto choice =
      qt_.ChooseFiles({.filters = ParseFileFilters("EDIF|*.edf;*.edn|XNF (*.xnf)|*.xnf|All|*.*|"),
                       .filter_index = 1,
                       .initial_directory = "d:\\nets",
                       .extra_button = "Options",
                       .on_extra_button = [&] { ++extra_clicks; }});
  ASSERT_TRUE(choice);
  EXPECT_THAT(choice->paths, ElementsAre("D:\\Nets\\TOP.XNF"));
  EXPECT_EQ(choice->filter_index, 2);
  EXPECT_EQ(extra_clicks, 1);

  OnDialog<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(qt_.ChooseFiles({}));
}

TEST_F(QtInterface, EachLoopServesTheOthersEvents) {
  QEventLoop loop;
  const Window window({.class_name = "Listener"}, [&](const Message&) {
    loop.quit();
    return 0;
  });
  testing::ForkedChild sender([&] { return Post(window.handle(), {.id = kCloseMessage}) ? 0 : 1; });
  loop.exec();

  bool fired = false;
  QTimer::singleShot(1, [&] { fired = true; });
  EXPECT_TRUE(WaitUntil([&] { return fired; }));
  EXPECT_FALSE(WaitUntil([] { return false; }, {.timeout = std::chrono::milliseconds(1)}));
}

class QtProgress : public QtInterface {
 protected:
  QWidget& Open(WindowHandle owner = 0) {
    view_ = qt_.OpenProgress({.owner = owner,
                              .window = record_.handle(),
                              .client = {0, 0, 200, 100},
                              .paint = [this](Canvas&) { ++paints_; },
                              .button = "Stop",
                              .button_rect = {50, 60, 150, 90}});
    return dynamic_cast<QWidget&>(*view_);
  }

  Window record_{{.class_name = "Progress"}};
  int paints_ = 0;
  std::unique_ptr<ProgressView> view_;
};

TEST_F(QtProgress, PaintsWithoutAnEventLoopAndStaysOnTheScreen) {
  const int screen_width = QApplication::primaryScreen()->geometry().width();
  const Window owner({.class_name = "Owner", .rect = {screen_width - 100, 10, screen_width + 60, 300}});
  Open(owner.handle());
  EXPECT_GT(paints_, 0);
  paints_ = 0;
  view_->Update({});
  EXPECT_EQ(paints_, 1);
  EXPECT_EQ(InfoOf(record_.handle())->rect, (Rect{screen_width - 209, 68, screen_width - 7, 170}));
}

TEST_F(QtProgress, AClickCancelsButAReleaseOutsideTheButtonDoesNot) {
  auto* button = Open().findChild<QPushButton*>("2");
  QTest::mousePress(button, Qt::LeftButton);
  QTest::mouseRelease(button, Qt::LeftButton, {}, {-20, -20});
  EXPECT_FALSE(view_->PollCancel());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(view_->PollCancel());
  EXPECT_FALSE(button->isEnabled());
}

TEST_F(QtProgress, EscapeInAnyWindowCancelsForGood) {
  QLabel other;
  Open();
  QApplication::postEvent(&other, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
  EXPECT_FALSE(view_->PollCancel());
  QApplication::postEvent(&other, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  EXPECT_TRUE(view_->PollCancel());
  EXPECT_TRUE(view_->PollCancel());
}

}  // namespace
}  // namespace pexin::platform::ui
