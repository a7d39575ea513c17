// The program's pictures, drawn in code so that they are sharp at any scale.
#pragma once

#include <QCursor>
#include <QIcon>

#include "reports/app/commands.h"
#include "reports/editor/edit_window.h"

namespace pexin::reports {

QIcon ApplicationIcon();
// Null for a command that has no button.
QIcon IconOf(Command command);
QCursor CursorOf(MouseCursor cursor);

}  // namespace pexin::reports
