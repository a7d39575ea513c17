#pragma once

#include <QWidget>

#include "platform/window.h"

namespace pexin::synthesis::ui {

// Centres a dialog over a window of any process. The window manager places it when that has no rectangle.
inline void CentreOver(QWidget& dialog, platform::WindowHandle owner) {
  const auto info = platform::InfoOf(owner);
  if (!info || info->rect.width() <= 0) return;
  dialog.adjustSize();
  dialog.move(info->rect.left + (info->rect.width() - dialog.width()) / 2,
              info->rect.top + (info->rect.height() - dialog.height()) / 2);
}

}  // namespace pexin::synthesis::ui
