#include "platform/ui/qt_text.h"

#include <QStringDecoder>

namespace pexin::platform::ui {

QString ToQt(std::string_view text) {
  const QByteArrayView bytes(text.data(), std::ssize(text));
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = decoder(bytes);
  return decoder.hasError() ? QString::fromLatin1(bytes) : decoded;
}

}  // namespace pexin::platform::ui
