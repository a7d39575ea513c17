#include "reports/ui/choice_list.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace pexin::reports {

ChoiceList::ChoiceList(const char* id, QWidget* parent)
    : QWidget(parent), field_(new QLineEdit(this)), list_(new QListWidget(this)) {
  setObjectName(id);
  setFocusProxy(field_);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins({});
  column->setSpacing(0);
  column->addWidget(field_);
  column->addWidget(list_);
  connect(list_, &QListWidget::currentTextChanged, this, [this](const QString& item) {
    field_->setText(item);
    on_selected();
  });
}

void ChoiceList::SetItems(const QStringList& items) {
  const QSignalBlocker quiet(list_);
  list_->clear();
  list_->addItems(items);
  field_->clear();
}

void ChoiceList::Select(int index) {
  const QSignalBlocker quiet(list_);
  list_->setCurrentRow(index);
  field_->setText(Selected());
}

int ChoiceList::IndexOf(const QString& item) const {
  return list_->row(list_->findItems(item, Qt::MatchFixedString).value(0));
}

QString ChoiceList::Selected() const {
  return list_->currentItem() ? list_->currentItem()->text() : QString();
}

QString ChoiceList::Commit(const QString& otherwise) {
  const int typed = IndexOf(field_->text());
  Select(typed >= 0 ? typed : IndexOf(otherwise));
  return typed >= 0 ? Selected() : otherwise;
}

}  // namespace pexin::reports
