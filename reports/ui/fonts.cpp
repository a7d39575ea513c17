#include "reports/ui/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "reports/text/code_page.h"
#include "reports/ui/qt_text.h"

namespace pexin::reports {
namespace {

constexpr int kDefaultPoints = 10;
constexpr int kMaxPixels = 2000;
constexpr quint32 kMissingGlyph = 0;

QString DesktopFixedFace() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::Monospace);
  return QFontInfo(font).family();
}

}  // namespace

QFont ToQFont(const LogFont& font) {
  QFont result(ToQt(font.face));
  result.setStyleHint(QFont::Monospace);  // for a face that is not installed
  result.setHintingPreference(QFont::PreferFullHinting);
  const int weight = font.weight == 0 ? kNormalWeight : font.weight;
  result.setWeight(static_cast<QFont::Weight>(std::clamp<int>(weight, QFont::Thin, QFont::Black)));
  result.setItalic(font.italic != 0);
  result.setUnderline(font.underline != 0);
  result.setStrikeOut(font.strike_out != 0);

  const int pixels = std::abs(std::clamp(font.height, -kMaxPixels, kMaxPixels));
  if (pixels != 0) result.setPixelSize(pixels);
  if (font.height > 0) {
    result.setPixelSize(std::max(pixels * pixels / std::max(QFontMetrics(result).height(), 1), 1));
  }
  return result;
}

LogFont DefaultFont(int dpi) {
  return {.height = -PointsToPixels(kDefaultPoints, dpi), .face = DesktopFixedFace().toStdString()};
}

// Not every monospaced face declares itself so, but the default one must be on offer.
bool IsFixedPitch(const QString& face) {
  return QFontDatabase::isFixedPitch(face) || face == DesktopFixedFace();
}

ByteFont::ByteFont(const QFont& font) : font_(font), raw_(QRawFont::fromFont(font)) {
  const QFontMetrics measures(font);
  ascent_ = measures.ascent();
  metrics_.line_height = std::max(measures.height(), 1);
  const auto advance = [this](quint32 glyph) {
    return qRound(raw_.advancesForGlyphIndexes({glyph}).value(0).x());
  };
  for (std::size_t byte = 0; byte < glyphs_.size(); ++byte) {
    const QChar character(ByteToUnicode(static_cast<char>(byte)));
    glyphs_[byte] = raw_.glyphIndexesForString(character).value(0);
    // A glyph without width, as fonts give NUL, would hide a column that the caret still counts: such a byte
    // shows as the font's box for a missing character, like the other control bytes.
    if (advance(glyphs_[byte]) <= 0) glyphs_[byte] = kMissingGlyph;
    metrics_.widths[byte] = advance(glyphs_[byte]);
  }
}

void ByteFont::Draw(QPainter& painter, Point origin, std::string_view text) const {
  // The print preview records all its pages, and would keep every glyph as an outline of its own.
  if (painter.paintEngine()->type() == QPaintEngine::Picture) {
    painter.setFont(font_);
    return painter.drawText(origin.x, origin.y + ascent_, FromBytes(text));
  }

  QList<quint32> glyphs;
  QList<QPointF> positions;
  glyphs.reserve(Length(text));
  positions.reserve(Length(text));
  const int baseline = origin.y + ascent_;
  int x = origin.x;
  for (const char byte : text) {
    glyphs.append(glyphs_[static_cast<unsigned char>(byte)]);
    positions.append(QPointF(x, baseline));
    x += metrics_.Width(byte);
  }
  QGlyphRun run;
  run.setRawFont(raw_);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  painter.drawGlyphRun({}, run);

  const auto rule = [&](int below_baseline) {
    const int thickness = QFontMetrics(font_).lineWidth();
    painter.fillRect(origin.x, baseline + below_baseline, x - origin.x, thickness, painter.pen().color());
  };
  if (font_.underline()) rule(QFontMetrics(font_).underlinePos());
  if (font_.strikeOut()) rule(-QFontMetrics(font_).strikeOutPos());
}

}  // namespace pexin::reports
