#include "shared/hdlguide.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "platform/ui/application.h"
#include "testing/fixture.h"

namespace pexin::hdlguide {
namespace {

class HdlGuideTest : public testing::Fixture {
 protected:
  // Types over the name, presses Return and, when that does not end the dialog, Escape.
  uint16_t Assist(int32_t mode, const char* name) {
    user_.on_dialog = [&](const platform::DialogRequest& request) {
      platform::ui::EnsureApplication();
      QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* edit = dialog->findChild<QLineEdit*>("1000");
        shown_ = (edit->text() + " " + dialog->findChild<QComboBox*>("1001")->currentText()).toStdString();
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
        if (dialog->isVisible()) QTest::keyClick(edit, Qt::Key_Escape);
      });
      request.show();
    };
    return HDLAssist(0, mode, text_, sizeof text_);
  }

  char text_[16] = "D:\\w\\old.ABL";
  std::string shown_;
};

TEST_F(HdlGuideTest, EditingStartsFromTheSourceAndKeepsItsDirectory) {
  EXPECT_EQ(Assist(HDL_ASSIST_EDIT, "count"), HDL_ASSIST_DONE);
  EXPECT_EQ(shown_, "old ABEL");
  EXPECT_STREQ(text_, "D:\\w\\count.abl");
}

TEST_F(HdlGuideTest, ANewDesignNeedsAPlainNameThatFits) {
  for (const char* name : {"", "a\\b", "twelve_chars"})
    EXPECT_EQ(Assist(HDL_ASSIST_NEW, name), HDL_ASSIST_CANCELLED);
  EXPECT_STREQ(text_, "D:\\w\\old.ABL");

  EXPECT_EQ(Assist(HDL_ASSIST_NEW, "count"), HDL_ASSIST_DONE);
  EXPECT_STREQ(text_, "count.vhd");
}

}  // namespace
}  // namespace pexin::hdlguide
