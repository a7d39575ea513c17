// Where windows lie on the screen. All require EnsureApplication().
#pragma once

#include <QRect>
#include <QShowEvent>

#include "platform/window.h"

class QWidget;

namespace pexin::platform::ui {

inline QRect ToQRect(const Rect& rect) { return {rect.left, rect.top, rect.width(), rect.height()}; }

// Notes the widget's place in its window record, so that others can show their windows near it. To be called
// whenever the widget moves or changes its size.
void RecordPlace(const QWidget& widget, WindowHandle record);

// The rectangle of the owner, which may belong to another process; when it has none, that of this process's
// active window. Empty without either.
QRect OwnerRect(WindowHandle owner);

// Moves a dialog that has its final size to the middle of `owner`, as far as the screen allows. An empty
// rectangle leaves it where it is.
void CentreOver(QWidget& dialog, const QRect& owner);

// A Qt dialog that opens over its owner. The owner is not made its parent, which would have to outlive it.
template <typename Dialog>
class Owned : public Dialog {
 public:
  explicit Owned(WindowHandle owner) : owner_(OwnerRect(owner)) {}

 protected:
  void showEvent(QShowEvent* event) override {
    Dialog::showEvent(event);  // settles the size
    if (!event->spontaneous()) CentreOver(*this, owner_);
  }

 private:
  QRect owner_;
};

}  // namespace pexin::platform::ui
