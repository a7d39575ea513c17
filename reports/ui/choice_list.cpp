/*
 * Keeps an input field and the list below it in step. An item chosen in the list runs through
 * currentTextChanged into the field and then to on_selected, while SetItems() and Select() mute
 * that signal. Typed text moves the selection only when Commit() looks it up.
 */
#include "reports/ui/choice_list.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace pexin::reports {

ChoiceList::ChoiceList(const char* id, QWidget* parent)
    : QWidget(parent), field_(new QLineEdit(this)), list_(new QListWidget(this)) {
  setObjectName(id);
  setFocusProxy(field_);
  field_->installEventFilter(this);
  list_->setFocusPolicy(Qt::ClickFocus);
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
  // Clearing the list would otherwise report a changed item and call on_selected.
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
  // Without a match value(0) is a null pointer, for which row() gives -1.
  return list_->row(list_->findItems(item, Qt::MatchFixedString).value(0));
}

QString ChoiceList::Selected() const {
  return list_->currentItem() ? list_->currentItem()->text() : QString();
}

QString ChoiceList::Commit(const QString& otherwise) {
  const int typed = IndexOf(field_->text());
  // When neither text is in the list, the index is -1, yet `otherwise` is still returned.
  Select(typed >= 0 ? typed : IndexOf(otherwise));
  return typed >= 0 ? Selected() : otherwise;
}

bool ChoiceList::eventFilter(QObject* /*field*/, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_PageUp && key != Qt::Key_PageDown)
    return false;
  // The list gets the key while the focus stays in the field; returning true keeps the field from
  // handling it too.
  QCoreApplication::sendEvent(list_, event);
  return true;
}

}  // namespace pexin::reports
