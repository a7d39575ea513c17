// The widgets of one control of an option sheet.
#pragma once

#include <QWidget>
#include <functional>

#include "synthesis/options/sheet.h"

namespace pexin::synthesis::ui {

struct SheetContext {
  SheetData& data;
  WindowHandle window;              // Owner of message boxes.
  std::function<void()> on_change;  // After the user has changed a value.
};

// A view writes every change of the user's into the sheet's data at once.
class ControlView : public QWidget {
 public:
  // Shows the data, which another page may have changed.
  virtual void Load() {}
  // Asked when the page is left, also by OK. False keeps the page open.
  virtual bool MayLeave() { return true; }
};

// The caller gives these a parent. `context` outlives them.
ControlView* MakeView(const Caption& caption, SheetContext& context);
ControlView* MakeView(const Check& check, SheetContext& context);
ControlView* MakeView(const Radios& radios, SheetContext& context);
ControlView* MakeView(const TextEdit& edit, SheetContext& context);
ControlView* MakeView(const NumberEdit& edit, SheetContext& context);
ControlView* MakeView(const DropList& list, SheetContext& context);
ControlView* MakeView(const EntityPicker& picker, SheetContext& context);
ControlView* MakeView(const LibraryList& list, SheetContext& context);

template <typename Widget>
Widget* WithId(int id, Widget* widget) {
  widget->setObjectName(QString::number(id));
  return widget;
}

template <typename Layout>
Layout* WithoutMargins(Layout* layout) {
  layout->setContentsMargins(0, 0, 0, 0);
  return layout;
}

}  // namespace pexin::synthesis::ui
