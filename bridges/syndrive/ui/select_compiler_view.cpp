/*
 * Draws the dialog in Qt over platform windows that hold its real state. The constructor reads
 * titles, checks and list items from those windows. A click on a language sends its command to the
 * dialog's window, and ShowList then copies the list's new state to the screen. The combo box
 * writes its selection straight into that state, so it is already there when done() sends OK or
 * Cancel.
 */
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "bridges/syndrive/select_compiler.h"
#include "platform/ui/qt_text.h"

namespace pexin::syndrive::ui {
namespace {

using platform::ui::ToQt;

constexpr int kListWidth = 200;

class SelectCompilerView : public QDialog {
 public:
  explicit SelectCompilerView(platform::WindowHandle window) : window_(window) {
    setWindowTitle(TitleOf(window));
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));

    auto* languages = new QGroupBox(" Language ");
    auto* row = new QHBoxLayout(languages);
    for (const int id : {SelectCompilerDlg::kVhdlButton, SelectCompilerDlg::kAbelButton})
      row->addWidget(MakeRadio(id));

    list_->setObjectName(QString::number(SelectCompilerDlg::kCompilerList));
    list_->setMinimumWidth(kListWidth);
    // The signal activated comes only from a choice by the user, not from clear() or
    // setCurrentIndex(), so refilling the list in ShowList cannot overwrite the stored selection.
    connect(list_, &QComboBox::activated, this,
            [this](int index) { StateOf(SelectCompilerDlg::kCompilerList).selection = index; });

    auto* form = new QFormLayout(this);
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->addRow(languages);
    form->addRow("Compiler:", list_);
    form->addRow(MakeButtons());
    ShowList();
  }

  void done(int result) override {
    // OK, Cancel and Escape all end here, so the dialog's window learns of each way of closing.
    SendCommand(result == Accepted ? platform::kOkControl : platform::kCancelControl);
    QDialog::done(result);
  }

 private:
  static QString TitleOf(platform::WindowHandle window) {
    return ToQt(platform::InfoOf(window).value().title);
  }
  // Gives the control's own state, not a copy, so a write through it reaches the dialog. A control
  // with this id must exist.
  platform::ControlState& StateOf(int id) const {
    return *platform::StateOf(platform::FindControl(window_, id));
  }
  void SendCommand(int id) const { platform::Send(window_, {.id = platform::kCommandMessage, .first = id}); }

  QWidget* MakeRadio(int id) {
    auto* radio = new QRadioButton(TitleOf(platform::FindControl(window_, id)));
    radio->setObjectName(QString::number(id));
    radio->setChecked(StateOf(id).checked);
    connect(radio, &QRadioButton::clicked, this, [this, id] {
      // The command has to go first: it can change the list's items, selection and enabled state,
      // which ShowList then reads.
      SendCommand(id);
      ShowList();
    });
    return radio;
  }

  QWidget* MakeButtons() {
    auto* buttons = new QDialogButtonBox;
    buttons->addButton("OK", QDialogButtonBox::AcceptRole)
        ->setObjectName(QString::number(platform::kOkControl));
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole)
        ->setObjectName(QString::number(platform::kCancelControl));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
  }

  void ShowList() {
    const platform::ControlState& list = StateOf(SelectCompilerDlg::kCompilerList);
    // The items go in before the selection, because Qt selects nothing for an index that has no
    // item yet.
    list_->clear();
    for (const std::string& item : list.items) list_->addItem(ToQt(item));
    list_->setCurrentIndex(list.selection);
    list_->setEnabled(list.enabled);
  }

  platform::WindowHandle window_;
  QComboBox* list_ = new QComboBox;
};

}  // namespace

void RunSelectCompilerView(platform::WindowHandle window) { SelectCompilerView(window).exec(); }

}  // namespace pexin::syndrive::ui
