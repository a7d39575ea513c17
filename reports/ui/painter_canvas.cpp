/*
 * Carries out the canvas operations on a QPainter, after converting colours, points and rectangles
 * to Qt's types. Each drawing method that needs a pen, brush or font sets it first, so no call
 * relies on what an earlier one left behind.
 */
#include "reports/ui/painter_canvas.h"

#include <QPainter>
#include <QPolygon>

#include "reports/ui/qt_text.h"

namespace pexin::reports {
namespace {

QColor ToQColor(Color color) {
  // The lowest byte is red: 0xC08040 gives red 0x40, green 0x80 and blue 0xC0.
  const auto component = [color](int index) { return static_cast<int>(color >> (8 * index) & 0xFF); };
  return {component(0), component(1), component(2)};
}

QPolygon ToQPolygon(std::span<const Point> points) {
  QPolygon polygon;
  for (const Point& point : points) polygon.append({point.x, point.y});
  return polygon;
}

}  // namespace

void PainterCanvas::SetClip(Rect clip) { painter_.setClipRect(ToQRect(clip)); }

void PainterCanvas::FillRect(Rect rect, Color color) { painter_.fillRect(ToQRect(rect), ToQColor(color)); }

void PainterCanvas::DrawText(Point origin, std::string_view text, Color color, Weight weight) {
  // ByteFont::Draw takes its colour from the pen, so the pen comes first.
  painter_.setPen(ToQColor(color));
  FontOf(weight).Draw(painter_, origin, text);
}

void PainterCanvas::DrawHeading(Rect rect, std::string_view heading) {
  painter_.setPen(Qt::black);
  painter_.setFont(normal_.font());
  painter_.drawText(ToQRect(rect), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, ToQt(heading));
}

void PainterCanvas::DrawPolyline(std::span<const Point> points, Color color) {
  painter_.setPen(ToQColor(color));
  painter_.drawPolyline(ToQPolygon(points));
}

void PainterCanvas::DrawPolygon(std::span<const Point> points, Color fill) {
  painter_.setPen(Qt::black);
  painter_.setBrush(ToQColor(fill));
  painter_.drawPolygon(ToQPolygon(points));
}

}  // namespace pexin::reports
