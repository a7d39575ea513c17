#include "platform/ui/placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace pexin::platform::ui {

void RecordPlace(const QWidget& widget, WindowHandle record) {
  const QRect frame = widget.frameGeometry();
  ChangeWindow(record, [&frame](WindowInfo& info) {
    info.rect = {frame.x(), frame.y(), frame.x() + frame.width(), frame.y() + frame.height()};
  });
}

QRect OwnerRect(WindowHandle owner) {
  const auto info = InfoOf(owner);
  if (info && info->visible && !ToQRect(info->rect).isEmpty()) return ToQRect(info->rect);
  const QWidget* active = QApplication::activeWindow();
  return active ? active->frameGeometry() : QRect();
}

void CentreOver(QWidget& dialog, const QRect& owner) {
  if (owner.isEmpty()) return;
  const QScreen* holder = QApplication::screenAt(owner.center());
  const QRect screen = (holder ? holder : QApplication::primaryScreen())->availableGeometry();
  QRect place = dialog.frameGeometry();
  place.moveCenter(owner.center());
  // Of a dialog that is larger than the screen, the top left corner stays in sight.
  place.moveBottomRight({std::min(place.right(), screen.right()), std::min(place.bottom(), screen.bottom())});
  dialog.move(std::max(place.left(), screen.left()), std::max(place.top(), screen.top()));
}

}  // namespace pexin::platform::ui
