/*
 * Lets the user edit a copy of the preferences on two tabs. Both pages get a reference to the
 * sheet's copy, and the editor page writes to it when it is left or the dialog is accepted. An
 * editor page that refuses its values stays in front. Cancelling does not undo what an earlier
 * change of tab stored, so values() is meaningful only after acceptance.
 */
#include "reports/ui/preferences_sheet.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <utility>

#include "platform/format.h"
#include "reports/editor/texts.h"
#include "reports/ui/fonts_page.h"

namespace pexin::reports {
namespace {

constexpr int kMinTabSize = 1;
constexpr int kMaxTabSize = 16;
constexpr int kTabFieldWidth = 60;

}  // namespace

C_PPage_Editor::C_PPage_Editor(Preferences& values, QWidget* parent)
    : QWidget(parent),
      values_(values),
      tab_size_(new QLineEdit(QString::number(values.tab_size), this)),
      show_margin_(new QCheckBox("Show margin", this)),
      auto_indent_(new QCheckBox("Auto - Indent", this)) {
  tab_size_->setObjectName("1005");
  tab_size_->setMaximumWidth(kTabFieldWidth);
  show_margin_->setObjectName("1012");
  show_margin_->setChecked(values.show_margin);
  auto_indent_->setObjectName("1013");
  auto_indent_->setChecked(values.auto_indent);
  auto* form = new QFormLayout(this);
  form->addRow("Tabulation:", tab_size_);
  form->addRow(show_margin_);
  form->addRow(auto_indent_);
  tab_size_->selectAll();
  // The sheet gives focus to the page, and the proxy passes it on to the field.
  setFocusProxy(tab_size_);
}

bool C_PPage_Editor::Store() {
  // toInt() gives 0 for text that is not a number, so an empty field or "abc" fails the range test
  // below.
  const int tab_size = tab_size_->text().toInt();
  if (tab_size < kMinTabSize || tab_size > kMaxTabSize) return false;
  values_.tab_size = tab_size;
  values_.show_margin = show_margin_->isChecked();
  values_.auto_indent = auto_indent_->isChecked();
  return true;
}

void C_PPage_Editor::ExplainTabSize() {
  ShowWarning(
      0, platform::Format("The tabulation must be a whole number from %d to %d.", kMinTabSize, kMaxTabSize));
  tab_size_->selectAll();
  tab_size_->setFocus();
}

// The pages bind to values_, not to the parameter, which has been moved from by then. The order of
// the members in the class ensures that values_ exists first.
C_PSheet_Options::C_PSheet_Options(Preferences values, int first_page, QWidget* parent)
    : QDialog(parent),
      values_(std::move(values)),
      pages_(new QTabWidget(this)),
      editor_page_(new C_PPage_Editor(values_, this)),
      fonts_page_(new PPageFonts(values_, this)) {
  setWindowTitle("Preferences");
  pages_->addTab(editor_page_, "Editor");
  pages_->addTab(fonts_page_, "Fonts");
  pages_->setCurrentIndex(first_page);
  // The signal is connected only after this, so the page shown first has to be activated by hand.
  if (pages_->currentWidget() == fonts_page_) fonts_page_->OnSetActive();
  // The signal comes after the switch, so the current widget is the page being entered. When the
  // editor page refuses, LeaveEditorPage switches back, which runs this handler a second time,
  // nested in the first.
  connect(pages_, &QTabWidget::currentChanged, this, [this] {
    if (pages_->currentWidget() == editor_page_) {
      fonts_page_->OnKillActive();
    } else if (LeaveEditorPage()) {
      fonts_page_->OnSetActive();
    }
  });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* column = new QVBoxLayout(this);
  column->addWidget(pages_);
  column->addWidget(buttons);
  pages_->currentWidget()->setFocus();
}

int C_PSheet_Options::CurrentPage() const { return pages_->currentIndex(); }

// OK changes no tab, so the page in front is stored here. Returning early keeps the dialog open.
void C_PSheet_Options::accept() {
  if (pages_->currentWidget() == fonts_page_) {
    fonts_page_->OnKillActive();
  } else if (!LeaveEditorPage()) {
    return;
  }
  QDialog::accept();
}

bool C_PSheet_Options::LeaveEditorPage() {
  if (editor_page_->Store()) return true;
  pages_->setCurrentWidget(editor_page_);
  editor_page_->ExplainTabSize();
  return false;
}

}  // namespace pexin::reports
