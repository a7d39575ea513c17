/*
 * Draws the editor's canvas calls with a QPainter, picking one of two fonts by weight. The painter
 * and both fonts are held by reference, so they must outlive the canvas. Metrics reads the font
 * alone, so text can be measured before the painter has been started on a device.
 */
#pragma once

#include "platform/ui/placement.h"
#include "reports/editor/canvas.h"
#include "reports/ui/fonts.h"

namespace pexin::reports {

using platform::ui::ToQRect;

class PainterCanvas : public Canvas {
 public:
  PainterCanvas(QPainter& painter, const ByteFont& normal, const ByteFont& bold)
      : painter_(painter), normal_(normal), bold_(bold) {}

  const FontMetrics& Metrics(Weight weight) const override { return FontOf(weight).metrics(); }
  void SetClip(Rect clip) override;
  void FillRect(Rect rect, Color color) override;
  void DrawText(Point origin, std::string_view text, Color color, Weight weight) override;
  void DrawHeading(Rect rect, std::string_view heading) override;
  void DrawPolyline(std::span<const Point> points, Color color) override;
  void DrawPolygon(std::span<const Point> points, Color fill) override;

 private:
  const ByteFont& FontOf(Weight weight) const { return weight == Weight::kBold ? bold_ : normal_; }

  QPainter& painter_;
  const ByteFont& normal_;
  const ByteFont& bold_;
};

}  // namespace pexin::reports
