/*
 * Converts between the editor's single-byte text and QString, one byte for each UTF-16 unit.
 */
#include "reports/ui/qt_text.h"

#include <algorithm>

#include "reports/text/code_page.h"

namespace pexin::reports {

QString FromBytes(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  std::transform(bytes.begin(), bytes.end(), text.begin(), ByteToUnicode);
  return text;
}

std::string ToBytes(const QString& text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (const QChar unit : text) {
    // A character above U+FFFF takes two units; skipping the second yields one byte for it, not
    // two.
    if (!unit.isLowSurrogate()) bytes += UnicodeToByte(unit.unicode());
  }
  return bytes;
}

std::string ToLineBytes(QString text) { return ToBytes(text.remove('\r').remove('\n')); }

}  // namespace pexin::reports
