// The main window, off the screen.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include "platform/ui/application.h"
#include "reports/tests/editor_fixture.h"
#include "reports/ui/fonts.h"
#include "reports/ui/main_frame.h"

namespace pexin::reports {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Works on the real main window with its Qt widgets, where the other tests use a fake. Input goes
// in as key and mouse events, and results are read from the view or from widgets found by their
// object names.
class Frame : public testing::Fixture {
 protected:
  void Open(std::string_view text) {
    testing::WriteFile("C:\\a.log", text);
    frame_.OpenCommandLine("C:\\a.log");
    frame_.show();
    // Keys and focus depend on an active window, which the window system grants some time after
    // show.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame_, 60000));
  }

  // Through the window, so that accelerators get their turn.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    // The window handle exists only once the frame has been shown, so Open comes first.
    QTest::keyClick(frame_.windowHandle(), key, modifiers);
    QCoreApplication::processEvents();
  }

  void InPreferences(const std::function<void(QDialog&)>& use) {
    // Execute does not return while the dialog is open, so the work is queued beforehand and runs
    // in the dialog's own event loop. The function passed in has to close the dialog, or Execute
    // never comes back.
    QTimer::singleShot(0, [&] { use(*frame_.findChild<QDialog*>()); });
    frame_.Execute(Command::kPreferences);
  }

  QString Pane(const char* id) const { return frame_.findChild<QLabel*>(id)->text().trimmed(); }

  // Initialised before frame_, because Qt allows no widget before the application object exists.
  // Keep this order.
  bool has_application_ = platform::ui::EnsureApplication();
  CMainFrame frame_;
  CReportvuView& view_ = frame_.GetEditView();
  QAbstractScrollArea& editor_ = *static_cast<QAbstractScrollArea*>(frame_.centralWidget());
};

TEST_F(Frame, KeysReachTheEditorAndTheStatusBar) {
  Open("b");
  EXPECT_EQ(frame_.windowTitle(), "a.log - Report Browser");
  Press(Qt::Key_Tab);
  Press(Qt::Key_Return);
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(TextOf(view_), "\tb");
  // Ctrl+A in the editor is Redo: it brings back the line break that Ctrl+Z took away. The x then
  // overwrites the b on the second line.
  Press(Qt::Key_A, Qt::ControlModifier);
  Press(Qt::Key_Insert);
  Press(Qt::Key_X);
  EXPECT_EQ(TextOf(view_), "\t\nx");
  frame_.Execute(Command::kReadOnly);
  EXPECT_EQ(Pane("59136"), "Ln 2, Col 2");
  EXPECT_EQ(Pane("59140"), "OVR");
  EXPECT_EQ(Pane("59141"), "READ");

  user_.answers = {platform::Answer::kCancel};
  EXPECT_FALSE(frame_.close());
}

TEST_F(Frame, EveryByteSurvivesTheClipboard) {
  std::string bytes;
  for (int code = 0; code < 256; ++code) {
    // With no CR in the text, one found on the clipboard below could only come from a line end.
    if (code != '\r') bytes += static_cast<char>(code);
  }
  Open(bytes);
  frame_.Execute(Command::kSelectAll);
  Press(Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(TextOf(view_), "");
  EXPECT_FALSE(QGuiApplication::clipboard()->text().contains('\r'));
  Press(Qt::Key_V, Qt::ControlModifier);
  // LF is the only line end among the bytes, so there are two lines.
  EXPECT_EQ(view_.LineCount(), 2);
  EXPECT_EQ(TextOf(view_), bytes);
}

TEST_F(Frame, TheFindBoxSearchesAndKeepsItsOwnEditingKeys) {
  Open("ab Ab ab");
  auto* box = frame_.findChild<QComboBox*>();
  box->setFocus();
  box->setEditText("ab");
  Press(Qt::Key_Return);
  box->setEditText("AB");
  // Searches from the match at column 0 and ignores case, so it selects the Ab at 3.
  Press(Qt::Key_F3);
  EXPECT_EQ(view_.Selection(), (TextRange{{0, 3}, {0, 5}}));
  EXPECT_EQ(view_.m_findText, "AB");
  // Both spellings share one entry in the list.
  EXPECT_EQ(box->count(), 1);

  // With the focus in the box these keys select and cut its own text; the document stays
  // unmodified.
  Press(Qt::Key_A, Qt::ControlModifier);
  Press(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(box->currentText(), "");
  EXPECT_FALSE(view_.IsModified());
  editor_.setFocus();
  // The box is empty now, so this search uses the text that the view remembers.
  Press(Qt::Key_F3);
  EXPECT_EQ(view_.Selection().start.col, 6);
}

TEST_F(Frame, TheScrollBarAndTheMouseDriveTheView) {
  Open(std::string(500, '\n') + "word and more" + std::string(500, '\n'));
  editor_.verticalScrollBar()->setSliderPosition(499);
  editor_.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(view_.TopLine(), 500);
  // Events are sent to the whole window, so the point is converted from the viewport to the frame.
  const QPoint in_word = editor_.viewport()->mapTo(&frame_, QPoint(view_.GetLeftMargin() + 10, 3));
  QTest::mouseDClick(frame_.windowHandle(), Qt::LeftButton, {}, in_word);
  EXPECT_EQ(view_.GetSelectionText(), "word");
  const QImage picture = editor_.viewport()->grab().toImage();
  // The selection's background is black and ends before the right edge.
  EXPECT_EQ(picture.pixelColor(view_.GetLeftMargin(), 0), Qt::black);
  EXPECT_EQ(picture.pixelColor(picture.width() - 1, 0), Qt::white);
}

TEST_F(Frame, ADialogEndsADragWhoseReleaseItWouldSwallow) {
  Open("some words");
  const QPoint start = editor_.viewport()->mapTo(&frame_, QPoint(view_.GetLeftMargin(), 3));
  QTest::mousePress(frame_.windowHandle(), Qt::LeftButton, {}, start);
  frame_.Execute(Command::kFind);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !editor_.hasFocus(); }, 60000));
  // The button's release would go to the dialog. If the drag were still alive, this move would
  // select text.
  view_.OnMouseMove({200, 3}, {});
  EXPECT_FALSE(view_.HasSelection());
}

// What a person sees: the find box stands 12 pixels clear of its neighbours, wherever the toolbar docks.
TEST_F(Frame, TheFindBoxStandsBetweenWideSeparators) {
  Open("");
  auto* toolbar = frame_.findChild<QToolBar*>("59392");
  for (const Qt::ToolBarArea area : {Qt::TopToolBarArea, Qt::LeftToolBarArea}) {
    frame_.addToolBar(area, toolbar);
    // Docking changes the layout only when events are handled, and the positions are read right
    // after.
    QCoreApplication::processEvents();
    const QList<QAction*> items = toolbar->actions();
    ASSERT_EQ(items.size(), 16);
    EXPECT_TRUE(items[12]->isSeparator());
    EXPECT_TRUE(items[14]->isSeparator());
    const QRect redo = toolbar->widgetForAction(items[11])->geometry();
    const QRect box = toolbar->widgetForAction(items[13])->geometry();
    const QRect about = toolbar->widgetForAction(items[15])->geometry();
    EXPECT_EQ(toolbar->widgetForAction(items[13]), frame_.findChild<QComboBox*>("61449"));
    EXPECT_EQ(box.width(), 150);
    if (area == Qt::TopToolBarArea) {
      // QRect::right() is the last pixel inside, hence the 1: with right at 99 and left at 112,
      // the gap is 112 - 99 - 1 = 12.
      EXPECT_EQ(box.left() - redo.right() - 1, 12);
      EXPECT_EQ(about.left() - box.right() - 1, 12);
    } else {
      EXPECT_EQ(box.top() - redo.bottom() - 1, 12);
      EXPECT_EQ(about.top() - box.bottom() - 1, 12);
    }
  }
}

TEST_F(Frame, MessageBoxesBelongToTheFrameWhereverItIs) {
  Open("");
  frame_.move(70, 50);
  QCoreApplication::processEvents();
  frame_.Execute(Command::kFindInProject);
  ASSERT_EQ(user_.boxes.size(), 1U);
  // The owner's left edge is the 70 that the frame was moved to, which ties the box to this
  // window.
  EXPECT_EQ(platform::InfoOf(user_.boxes[0].owner).value().rect.left, 70);
}

TEST_F(Frame, PreferencesCheckTheirValuesAndRememberTheirPage) {
  Open("");
  const LogFont before = view_.EditFont();
  InPreferences([](QDialog& sheet) {
    EXPECT_EQ(sheet.focusWidget(), sheet.findChild<QLineEdit*>("1005"));
    sheet.findChild<QLineEdit*>("1005")->setText("17");
    // 17 is over the limit of 16, so the sheet refuses to close and, next, to leave the page. Each
    // attempt shows one message, which makes the two expected below.
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible());
    sheet.findChild<QTabWidget*>()->setCurrentIndex(1);
    EXPECT_EQ(sheet.findChild<QTabWidget*>()->currentIndex(), 0);
    sheet.findChild<QLineEdit*>("1005")->setText("16");
    sheet.findChild<QTabWidget*>()->setCurrentIndex(1);
    sheet.findChild<QWidget*>("6")->findChild<QLineEdit*>()->setText("13");  // not in the list
    // A size outside the list is dropped without a message: the sheet closes and the font stays as
    // it was.
    sheet.accept();
  });
  EXPECT_THAT(user_.BoxTexts(), ElementsAre(HasSubstr("1 to 16"), HasSubstr("1 to 16")));
  EXPECT_EQ(view_.TabSize(), 16);
  EXPECT_EQ(view_.EditFont(), before);

  const int row_before = view_.GetLineHeight();
  InPreferences([](QDialog& sheet) {
    EXPECT_EQ(sheet.findChild<QTabWidget*>()->currentIndex(), 1);
    const auto* faces = sheet.findChild<QWidget*>("1031")->findChild<QListWidget*>();
    const int fixed_faces = faces->count();
    sheet.findChild<QCheckBox*>("13")->click();
    EXPECT_GT(faces->count(), fixed_faces);
    sheet.findChild<QWidget*>("6")->findChild<QListWidget*>()->setCurrentRow(9);
    // Goes from row 9 to row 10, which holds 24 points. The key is sent to the focus proxy, the
    // widget that really takes the input.
    QTest::keyClick(sheet.findChild<QWidget*>("6")->focusProxy(), Qt::Key_Down);
    sheet.accept();
  });
  // Listing more faces must not change the chosen one.
  EXPECT_EQ(view_.EditFont().face, before.face);
  EXPECT_EQ(view_.EditFont().height, -PointsToPixels(24, frame_.logicalDpiY()));
  EXPECT_GT(view_.GetLineHeight(), 2 * row_before);
}

// As a person would: the labels' letters move the focus, and what is typed then lands in that field.
TEST_F(Frame, TheFontsPageLabelsLeadTheKeyboardToTheirFields) {
  Open("");
  QString face;
  InPreferences([&](QDialog& sheet) {
    sheet.findChild<QTabWidget*>()->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet, 60000));
    const auto type = [&](const QString& text) {
      // Letters go to the window, not to a field, so they land wherever the focus is. That is what
      // the test is about.
      for (const QChar letter : text) QTest::keyClick(sheet.windowHandle(), letter.toLatin1());
    };
    auto* faces = sheet.findChild<QWidget*>("1031");
    auto* sizes = sheet.findChild<QWidget*>("6");
    const auto* face_list = faces->findChild<QListWidget*>();
    face = face_list->item(face_list->count() - 1)->text();
    // Starts in the size field, so that Alt+F has to move the focus for the face to arrive in its
    // own field.
    sizes->focusProxy()->setFocus();

    QTest::keyClick(sheet.windowHandle(), Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);  // the frame's File menu stays shut
    type(face);
    QTest::keyClick(sheet.windowHandle(), Qt::Key_S, Qt::AltModifier);
    type("24");
    EXPECT_EQ(faces->findChild<QLineEdit*>()->text().toStdString(), face.toStdString());
    EXPECT_EQ(sizes->findChild<QLineEdit*>()->text().toStdString(), "24");
    sheet.accept();
  });
  EXPECT_EQ(view_.EditFont().face, face.toStdString());
  EXPECT_EQ(view_.EditFont().height, -PointsToPixels(24, frame_.logicalDpiY()));
}

TEST_F(Frame, ThePreviewRecordsTextAndNotItsOutlines) {
  const std::string line(1000, 'g');
  QPicture page;
  QPainter painter(&page);
  ByteFont(ToQFont({.height = 200, .face = "Courier New"})).Draw(painter, {}, line);
  // The picture is complete only when the painter has ended.
  painter.end();
  EXPECT_GT(page.size(), line.size());
  // A thousand letters kept as text take a few bytes each; outlines, with many points to a letter,
  // would go far over ten.
  EXPECT_LT(page.size(), 10 * line.size());
}

// The caret counts columns: a byte that took no room, as NUL would, could not be told from its neighbour.
TEST_F(Frame, EveryByteTakesAColumnOfTheFixedFont) {
  const ByteFont font(ToQFont(DefaultFont(frame_.logicalDpiY())));
  const int column = font.metrics().Width('x');
  ASSERT_GT(column, 0);
  for (int code = 0; code < 256; ++code)
    EXPECT_EQ(font.metrics().Width(static_cast<char>(code)), column) << code;
}

TEST_F(Frame, PrintsTheChosenPages) {
  Open(std::string(150, '\n'));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFileName(QString::fromStdString(testing::HostPath("C:\\a.pdf")));
  // The page count depends on the paper, so its size is fixed.
  printer.setPageSize(QPageSize(QPageSize::A4));
  const auto printed_pages = [&] {
    PrintDocument(printer, view_, "a.log");
    // The line end in the pattern keeps "/Type /Pages", the node above the pages, out of the
    // count.
    return QByteArray::fromStdString(testing::ReadFile("C:\\a.pdf")).count("/Type /Page\n");
  };
  EXPECT_EQ(printed_pages(), 3);  // some 60 rows of 4.5 mm each
  // The range goes past the end and is cut to the pages that exist, 2 and 3.
  printer.setFromTo(2, 9);
  EXPECT_EQ(printed_pages(), 2);

  // The directory does not exist, so the printer cannot write its file and the user has to be
  // told.
  printer.setOutputFileName(QString::fromStdString(testing::HostPath("C:\\nowhere\\a.pdf")));
  PrintDocument(printer, view_, "a.log");
  EXPECT_THAT(user_.BoxTexts(), ElementsAre("Cannot print a.log."));
}

}  // namespace
}  // namespace pexin::reports
