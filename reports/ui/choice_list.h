#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QLineEdit;
class QListWidget;

namespace pexin::reports {

// An input field above a list that is always open. Selecting an item puts it into the field.
class ChoiceList : public QWidget {
 public:
  ChoiceList(const char* id, QWidget* parent);

  // The user has selected another item.
  std::function<void()> on_selected = [] {};

  // Selects nothing and empties the field.
  void SetItems(const QStringList& items);
  void Select(int index);
  // Without case; -1 when the list has no such item.
  int IndexOf(const QString& item) const;
  // Empty without a selection.
  QString Selected() const;
  // Selects the item that was typed into the field, or `otherwise` when there is none, and returns it.
  QString Commit(const QString& otherwise);

 private:
  // The keys that move through the list also work in the field.
  bool eventFilter(QObject* field, QEvent* event) override;

  QLineEdit* field_;
  QListWidget* list_;
};

}  // namespace pexin::reports
