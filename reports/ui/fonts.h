#pragma once

#include <QFont>
#include <QRawFont>
#include <array>

#include "reports/editor/canvas.h"
#include "reports/editor/log_font.h"

class QPainter;

namespace pexin::reports {

QFont ToQFont(const LogFont& font);

// The desktop's fixed-pitch face, since reports are laid out in columns.
LogFont DefaultFont(int dpi);
bool IsFixedPitch(const QString& face);

// Draws each byte as one glyph at the place that the metrics give it. Shaping, kerning and fractional widths
// would let the drawn text drift away from the columns that the editor computes.
class ByteFont {
 public:
  explicit ByteFont(const QFont& font = {});

  const QFont& font() const { return font_; }
  const FontMetrics& metrics() const { return metrics_; }

  // In the colour of the painter's pen.
  void Draw(QPainter& painter, Point origin, std::string_view text) const;

 private:
  QFont font_;
  QRawFont raw_;
  std::array<quint32, 256> glyphs_{};
  FontMetrics metrics_;
  int ascent_;
};

}  // namespace pexin::reports
