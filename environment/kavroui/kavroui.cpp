#include "shared/kavroui.h"

#include "platform/canvas.h"
#include "platform/export_guard.h"
#include "platform/system.h"

namespace pexin::kavroui {
namespace {

using platform::Canvas;
using platform::Color;
using platform::Rect;

void DrawOutline(Canvas& canvas, const Rect& rect, Color upper_left, Color lower_right) {
  canvas.Fill({rect.left, rect.top, rect.right - 1, rect.top + 1}, upper_left);
  canvas.Fill({rect.left, rect.top, rect.left + 1, rect.bottom - 1}, upper_left);
  canvas.Fill({rect.left, rect.bottom - 1, rect.right, rect.bottom}, lower_right);
  canvas.Fill({rect.right - 1, rect.top, rect.right, rect.bottom}, lower_right);
}

}  // namespace

extern "C" {

void KAVROUI_DRAW_FRAME(uint16_t canvas, const KAVROUI_RECT* rect, int16_t style, int16_t thickness) {
  platform::Guard([&] {
    Canvas* target = Canvas::Find(canvas);
    if (!target || !rect) return;
    const Rect outer{rect->left, rect->top, rect->right, rect->bottom};
    const bool sunken = style == kFrameSunken;
    for (int inset = 0; inset < thickness; ++inset) {
      DrawOutline(*target, outer.Grown(-inset), sunken ? Color::kShadow : Color::kLight,
                  sunken ? Color::kLight : Color::kShadow);
    }
  });
}

void KAVROUI_FILL_RECT(uint16_t canvas, int16_t x, int16_t y, int16_t width, int16_t height, uint32_t color) {
  platform::Guard([&] {
    if (Canvas* target = Canvas::Find(canvas))
      target->Fill({x, y, x + width, y + height}, static_cast<Color>(color));
  });
}

int16_t ISWIN32() {
  return platform::Guard<int16_t>(
      0, [] { return platform::CurrentPlatformKind() == platform::PlatformKind::kModern; });
}

}  // extern "C"

}  // namespace pexin::kavroui
