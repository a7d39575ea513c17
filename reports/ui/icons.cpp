/*
 * Draws the toolbar and menu icons and the drag cursors with QPainter, out of corner points in the
 * code. MakeIcon prepares a transparent pixmap, the grid's scale and an ink pen for each size,
 * then calls one drawing function, which IconOf looks up in kDrawings. Each size gets a fresh
 * painter, so a drawing may change pen, brush and transform without restoring them. The cursors
 * share Shape and Box but count in plain pixels.
 */
#include "reports/ui/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <initializer_list>
#include <utility>

namespace pexin::reports {
namespace {

// Icons are drawn on a grid of 16 by 16, with coordinates at the centres of its cells.
constexpr int kGrid = 16;
constexpr QColor kInk(0x33, 0x3A, 0x45);
constexpr QColor kPaper(0xFF, 0xFF, 0xFF);
constexpr QColor kBlue(0x2F, 0x6F, 0xC4);
constexpr QColor kAmber(0xF2, 0xC1, 0x4E);
constexpr QColor kGrey(0xC4, 0xCA, 0xD3);

// Fills with the given colour and outlines with whatever pen is current, so callers choose the
// outline beforehand. The brush stays set afterwards.
void Shape(QPainter& p, QColor fill, std::initializer_list<QPoint> corners) {
  p.setBrush(fill);
  p.drawPolygon(corners.begin(), static_cast<int>(corners.size()));
}

void Box(QPainter& p, QColor fill, int left, int top, int right, int bottom) {
  Shape(p, fill, {{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

void Sheet(QPainter& p, int left, int top, int right, int bottom) {
  const int fold = 3;
  Shape(p, kPaper, {{left, top}, {right - fold, top}, {right, top + fold}, {right, bottom}, {left, bottom}});
  Shape(p, kGrey, {{right - fold, top}, {right, top + fold}, {right - fold, top + fold}});
}

void DrawNew(QPainter& p) { Sheet(p, 3, 1, 13, 14); }

void DrawOpen(QPainter& p) {
  Shape(p, kAmber.darker(115), {{1, 3}, {5, 3}, {7, 5}, {13, 5}, {13, 13}, {1, 13}});
  Shape(p, kAmber, {{4, 7}, {15, 7}, {13, 13}, {1, 13}});
}

void DrawSave(QPainter& p) {
  Shape(p, kBlue, {{1, 1}, {12, 1}, {14, 3}, {14, 14}, {1, 14}});
  Box(p, kGrey, 4, 1, 10, 5);
  Box(p, kPaper, 3, 8, 12, 14);
}

void DrawPrint(QPainter& p) {
  Box(p, kPaper, 4, 1, 11, 5);
  Box(p, kGrey, 1, 5, 14, 12);
  Box(p, kPaper, 4, 9, 11, 14);
}

void DrawCut(QPainter& p) {
  p.setPen(QPen(kInk, 1.4));
  p.drawLine(4, 1, 10, 10);
  p.drawLine(11, 1, 5, 10);
  p.setPen(QPen(kBlue, 1.4));
  p.drawEllipse(2, 10, 4, 4);
  p.drawEllipse(9, 10, 4, 4);
}

void DrawCopy(QPainter& p) {
  Sheet(p, 1, 1, 9, 11);
  Sheet(p, 6, 4, 14, 14);
}

void DrawPaste(QPainter& p) {
  Box(p, kAmber, 1, 2, 11, 13);
  Box(p, kGrey, 4, 1, 8, 3);
  Sheet(p, 6, 6, 14, 15);
}

void DrawUndo(QPainter& p) {
  QPainterPath bow({5, 5});
  bow.lineTo(9, 5);
  bow.cubicTo(15, 5, 15, 13, 9, 13);
  bow.lineTo(6, 13);
  p.strokePath(bow, QPen(kBlue, 2));
  // The arrowhead is blue alone, without the ink outline that Shape would otherwise add.
  p.setPen(Qt::NoPen);
  Shape(p, kBlue, {{0, 5}, {6, 0}, {6, 10}});
}

void DrawRedo(QPainter& p) {
  // Mirrors x into 15 - x, so the arrowhead's tip moves from (0, 5) to (15, 5).
  p.translate(kGrid - 1, 0);
  p.scale(-1, 1);
  DrawUndo(p);
}

void DrawAbout(QPainter& p) {
  p.setPen(kBlue);
  p.setBrush(kBlue);
  p.drawEllipse(1, 1, 13, 13);
  p.setPen(kPaper);
  Box(p, kPaper, 7, 3, 8, 4);
  Box(p, kPaper, 7, 7, 8, 11);
}

void DrawApplication(QPainter& p) {
  Sheet(p, 1, 0, 12, 14);
  for (const int y : {5, 7, 9}) p.drawLine(3, y, 9, y);
  p.setPen(QPen(kBlue, 1.5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(kPaper);
  p.drawLine(12, 12, 14, 14);
  // Drawn last, so that the lens covers the text lines and the handle's end beneath it.
  p.drawEllipse(7, 7, 6, 6);
}

using Drawing = void (*)(QPainter&);

constexpr std::pair<Command, Drawing> kDrawings[] = {
    {Command::kNew, DrawNew},     {Command::kOpen, DrawOpen}, {Command::kSave, DrawSave},
    {Command::kPrint, DrawPrint}, {Command::kCut, DrawCut},   {Command::kCopy, DrawCopy},
    {Command::kPaste, DrawPaste}, {Command::kUndo, DrawUndo}, {Command::kRedo, DrawRedo},
    {Command::kAbout, DrawAbout},
};

QPixmap Transparent(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

QIcon MakeIcon(Drawing draw) {
  QIcon icon;
  for (const int scale : {1, 2, 4}) {
    QPixmap pixmap = Transparent(scale * kGrid);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // Moves by half a grid cell, as the scale is already set: coordinate 0 lands at pixel 0.5 in
    // the 16 pixel icon and at 2 in the 64 pixel one. A line one unit wide then fills whole
    // pixels.
    painter.translate(0.5, 0.5);
    painter.setPen(kInk);
    draw(painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

// An arrow whose tail runs into a dotted rectangle; copying adds a box with a plus sign.
QCursor MakeDragCursor(bool copy) {
  QPixmap pixmap = Transparent(32);
  QPainter p(&pixmap);
  const QRect dotted(9, 16, 21, 14);
  // A solid white rectangle goes under the black dashes, so that the gaps show white and the
  // outline stands out on dark and light backgrounds.
  p.setPen(Qt::white);
  p.drawRect(dotted);
  QPen dots(Qt::black, 1, Qt::CustomDashLine, Qt::FlatCap);
  dots.setDashPattern({2, 1});
  p.setPen(dots);
  p.drawRect(dotted);
  p.setPen(Qt::black);
  Shape(p, Qt::white, {{0, 0}, {11, 11}, {7, 11}, {10, 18}, {8, 19}, {4, 12}, {0, 16}});
  if (copy) {
    Box(p, Qt::white, 14, 1, 24, 11);
    p.drawLine(16, 6, 22, 6);
    p.drawLine(19, 3, 19, 9);
  }
  p.end();
  // The hot spot is the arrow's tip, which the polygon puts at (0, 0).
  return QCursor(pixmap, 0, 0);
}

}  // namespace

QIcon ApplicationIcon() { return MakeIcon(DrawApplication); }

QIcon IconOf(Command command) {
  for (const auto& [owner, draw] : kDrawings) {
    if (owner == command) return MakeIcon(draw);
  }
  return {};
}

QCursor CursorOf(MouseCursor cursor) {
  if (cursor == MouseCursor::kArrow) return Qt::ArrowCursor;
  if (cursor == MouseCursor::kIBeam) return Qt::IBeamCursor;
  // Any cursor other than the two above becomes a drag cursor, with the plus sign for kDragCopy.
  return MakeDragCursor(cursor == MouseCursor::kDragCopy);
}

}  // namespace pexin::reports
