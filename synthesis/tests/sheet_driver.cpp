/*
 * Operates a modal sheet from inside the event loop that the sheet itself runs. Drive schedules
 * the test's steps, opens the dialog and closes it again. Controls are found by object name, which
 * holds their id, and reading needs a visible control while changing needs an enabled one as well.
 * A step that cannot be done throws, which skips the remaining steps, and Drive turns the
 * exception into a test failure.
 */
#include "synthesis/tests/sheet_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "platform/text.h"
#include "platform/ui/application.h"

namespace pexin::synthesis {
namespace {

[[noreturn]] void Refuse(int id, const char* problem) {
  throw std::runtime_error(std::to_string(id) + " " + problem);
}

QTabWidget& TabsOf(const QDialog& dialog) { return *dialog.findChild<QTabWidget*>(); }

// Throws instead of returning null, so callers can use the result directly.
template <typename Widget>
Widget& As(QWidget& widget) {
  auto* wanted = qobject_cast<Widget*>(&widget);
  if (!wanted) Refuse(widget.objectName().toInt(), "is of another kind");
  return *wanted;
}

}  // namespace

void SheetDriver::Drive(const std::function<void()>& show, const std::function<void(SheetDriver&)>& use) {
  platform::ui::EnsureApplication();
  // The timer fires once show() has entered the dialog's event loop, when the dialog is the active
  // modal widget. The captured references stay valid because show() blocks until the dialog
  // closes.
  QTimer::singleShot(0, [&] {
    auto& dialog = As<QDialog>(*QApplication::activeModalWidget());
    SheetDriver driver(dialog);
    // Exceptions have to stop here, because they may not pass through Qt's event loop.
    try {
      use(driver);
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
    }
    // A dialog left open would keep show() from returning, and the test would hang.
    if (driver.IsOpen()) dialog.reject();
  });
  show();
}

std::string SheetDriver::Caption() const { return dialog_.windowTitle().toStdString(); }

bool SheetDriver::IsOpen() const { return dialog_.isVisible(); }

std::vector<int> SheetDriver::Pages() const {
  std::vector<int> pages;
  for (int index = 0; index < TabsOf(dialog_).count(); ++index) {
    pages.push_back(TabsOf(dialog_).widget(index)->objectName().toInt());
  }
  return pages;
}

int SheetDriver::CurrentPage() const { return TabsOf(dialog_).currentWidget()->objectName().toInt(); }

void SheetDriver::GoTo(int page) {
  const std::vector<int> pages = Pages();
  // Pages() lists the ids in tab order, so the position found is also the tab's index.
  const auto found = std::find(pages.begin(), pages.end(), page);
  if (found == pages.end()) Refuse(page, "is no page");
  TabsOf(dialog_).setCurrentIndex(static_cast<int>(found - pages.begin()));
}

std::string SheetDriver::Controls() const {
  std::vector<std::string> controls;
  for (const QWidget* widget : TabsOf(dialog_).currentWidget()->findChildren<QWidget*>()) {
    const int id = widget->objectName().toInt();
    // toInt gives 0 for an empty or non-numeric name, which leaves out the widgets that Qt or the
    // layout adds without an id.
    if (id == 0 || !widget->isVisible() || qobject_cast<const QGroupBox*>(widget)) continue;
    std::string& control = controls.emplace_back(std::to_string(id));
    // Asked by property, so one line covers check boxes and radio buttons. A widget without it
    // yields false.
    if (widget->property("checked").toBool()) control += "*";
    if (!widget->isEnabled()) control += "-";
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget))
      control += "=" + Text(id);
  }
  return platform::Join(controls, " ");
}

QWidget& SheetDriver::Find(int id) const {
  // Several pages may use the same id. Those on pages behind are not visible, so the first visible
  // match is the one in front.
  for (QWidget* widget : dialog_.findChildren<QWidget*>(QString::number(id))) {
    if (widget->isVisible()) return *widget;
  }
  Refuse(id, "is not shown");
}

QWidget& SheetDriver::FindUsable(int id) const {
  if (!IsEnabled(id)) Refuse(id, "is disabled");
  return Find(id);
}

bool SheetDriver::IsEnabled(int id) const { return Find(id).isEnabled(); }

std::string SheetDriver::Text(int id) const {
  QWidget& widget = Find(id);
  // Labels, buttons and edits share the property "text", while a combo box calls it "currentText".
  return widget.property(qobject_cast<QComboBox*>(&widget) ? "currentText" : "text").toString().toStdString();
}

std::vector<std::string> SheetDriver::Items(int id) const {
  auto* combo = qobject_cast<QComboBox*>(&Find(id));
  const QAbstractItemModel& model = combo ? *combo->model() : *As<QListWidget>(Find(id)).model();
  std::vector<std::string> items;
  for (int row = 0; row < model.rowCount(); ++row)
    items.push_back(model.index(row, 0).data().toString().toStdString());
  return items;
}

void SheetDriver::Click(int id) { As<QAbstractButton>(FindUsable(id)).click(); }

void SheetDriver::Type(int id, const std::string& text) {
  auto* combo = qobject_cast<QComboBox*>(&FindUsable(id));
  // A combo box has to be editable here, otherwise lineEdit() is null.
  QLineEdit& edit = combo ? *combo->lineEdit() : As<QLineEdit>(Find(id));
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_Delete);
  // Real key presses make the edit emit textEdited, which setText does not, and the views store
  // the text on that signal.
  QTest::keyClicks(&edit, QString::fromStdString(text));
}

void SheetDriver::Select(int id, const std::vector<std::string>& items) {
  const std::vector<std::string> all = Items(id);
  auto* list = qobject_cast<QListWidget*>(&FindUsable(id));
  if (list) list->clearSelection();
  for (const std::string& item : items) {
    // An item that is missing gives a row equal to the size of the list, which is refused.
    const int row = static_cast<int>(std::find(all.begin(), all.end(), item) - all.begin());
    if (row == static_cast<int>(all.size())) Refuse(id, "lacks the item");
    if (list) {
      // Select adds the row to the selection, which was cleared above, so several items can end up
      // selected.
      list->setCurrentRow(row, QItemSelectionModel::Select);
    } else {
      As<QComboBox>(Find(id)).setCurrentIndex(row);
      // setCurrentIndex does not emit activated, the signal by which a view learns of the user's
      // choice, so it is emitted by hand.
      Q_EMIT As<QComboBox>(Find(id)).activated(row);
    }
  }
}

void SheetDriver::Step(int id, int step) {
  // Relies on the stepper creating its upper arrow first and its lower one second.
  FindUsable(id).findChildren<QAbstractButton*>().at(step > 0 ? 0 : 1)->click();
}

}  // namespace pexin::synthesis
