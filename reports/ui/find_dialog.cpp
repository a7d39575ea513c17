/*
 * Builds the Find or Replace dialog and turns its buttons into calls of one handler. The fields
 * start from the given options, and each button press reads them back, so the handler gets a full
 * set with every action, closing included. The buttons do not close the dialog themselves; that is
 * left to the handler.
 */
#include "reports/ui/find_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "reports/ui/qt_text.h"

namespace pexin::reports {

FindDialog::FindDialog(FindDialogKind kind, const FindOptions& options, QWidget* parent, Handler handler)
    : QDialog(parent),
      handler_(std::move(handler)),
      find_text_(new QLineEdit(FromBytes(options.find_text), this)),
      replace_text_(new QLineEdit(FromBytes(options.replace_text), this)) {
  const bool replaces = kind == FindDialogKind::kReplace;
  setWindowTitle(replaces ? "Replace" : "Find");
  find_text_->setObjectName("find_text");
  replace_text_->setObjectName("replace_text");
  // In a Find dialog the field is hidden but keeps its text, so Report() still passes the earlier
  // replacement on.
  replace_text_->setVisible(replaces);

  auto* fields = new QFormLayout;
  fields->addRow("Fi&nd what:", find_text_);
  if (replaces) fields->addRow("Re&place with:", replace_text_);
  // MakeOptions() also sets match_case_ and down_, which Report() reads.
  fields->addRow(MakeOptions(options));

  auto* buttons = new QVBoxLayout;
  AddButton(*buttons, "&Find Next", FindAction::kFindNext);
  if (replaces) {
    AddButton(*buttons, "&Replace", FindAction::kReplace);
    AddButton(*buttons, "Replace &All", FindAction::kReplaceAll);
  }
  AddButton(*buttons, "Cancel", FindAction::kClose);
  buttons->addStretch();

  auto* columns = new QHBoxLayout(this);
  columns->addLayout(fields, 1);
  columns->addLayout(buttons);
  // With the preset text selected, typing replaces it at once.
  find_text_->selectAll();
  find_text_->setFocus();
}

QLayout* FindDialog::MakeOptions(const FindOptions& options) {
  auto* whole_word = new QCheckBox("Match &whole word only", this);
  whole_word->setEnabled(false);  // no search honours it
  match_case_ = new QCheckBox("Match &case", this);
  match_case_->setChecked(options.match_case);
  auto* switches = new QVBoxLayout;
  switches->addWidget(whole_word);
  switches->addWidget(match_case_);

  auto* direction = new QGroupBox("Direction", this);
  auto* up = new QRadioButton("&Up", direction);
  // Both buttons share a parent, which makes them exclusive, so down_ alone tells the direction.
  down_ = new QRadioButton("&Down", direction);
  (options.search_down ? down_ : up)->setChecked(true);
  auto* choices = new QHBoxLayout(direction);
  choices->addWidget(up);
  choices->addWidget(down_);

  auto* row = new QHBoxLayout;
  row->addLayout(switches);
  row->addWidget(direction);
  return row;
}

void FindDialog::AddButton(QBoxLayout& column, const QString& label, FindAction action) {
  auto* button = new QPushButton(label, this);
  // Enter in a text field presses the default button, so it finds the next match.
  button->setDefault(action == FindAction::kFindNext);
  column.addWidget(button);
  connect(button, &QPushButton::clicked, this, [this, action] { Report(action); });
  // Cancel must work with an empty search text. The other buttons are disabled then, as a
  // SearchPattern needs a text that is not empty.
  if (action == FindAction::kClose) return;
  const auto enable = [this, button] { button->setEnabled(!find_text_->text().isEmpty()); };
  connect(find_text_, &QLineEdit::textChanged, button, enable);
  // textChanged reports later edits only, so the starting state is set here.
  enable();
}

void FindDialog::Report(FindAction action) const {
  handler_(action, {.find_text = ToLineBytes(find_text_->text()),
                    .replace_text = ToLineBytes(replace_text_->text()),
                    .match_case = match_case_->isChecked(),
                    .search_down = down_->isChecked()});
}

}  // namespace pexin::reports
