/*
 * Asks for one line of text in a modal dialog. A subclass supplies the wording and field width in
 * a Look, from which the constructor builds the widgets; Ask then fills the field and runs the
 * dialog.
 */
#include "reports/ui/text_dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/window.h"
#include "reports/ui/qt_text.h"

namespace pexin::reports {

TextDialog::TextDialog(const Look& look, QWidget* parent) : QDialog(parent), field_(new QLineEdit(this)) {
  setWindowTitle(look.caption);
  field_->setObjectName(look.field_id);
  // The width is only an estimate: 15 characters averaging 7 pixels give 105.
  field_->setMinimumWidth(look.field_characters * fontMetrics().averageCharWidth());
  auto* label = new QLabel(look.label, this);
  // The buddy lets a mnemonic in the label move the focus to the field.
  label->setBuddy(field_);

  auto* ok = new QPushButton(look.accept_label, this);
  ok->setObjectName(QString::number(platform::kOkControl));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName(QString::number(platform::kCancelControl));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->addWidget(label, 0, 0);
  grid->addWidget(field_, 0, 1);
  grid->addWidget(ok, 0, 2);
  grid->addWidget(cancel, 1, 2);
}

std::optional<std::string> TextDialog::Ask(std::string_view text) {
  field_->setText(FromBytes(text));
  field_->selectAll();
  // Cancelling gives nullopt, which differs from accepting an empty field, which gives an empty
  // string.
  if (exec() != Accepted) return std::nullopt;
  return ToLineBytes(field_->text());
}

}  // namespace pexin::reports
