// Between the system's byte texts and Qt's.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace pexin::platform::ui {

// UTF-8, as the host's file names are; a text that is not valid UTF-8 is taken as Latin-1.
QString ToQt(std::string_view text);

// UTF-8.
inline std::string FromQt(const QString& text) { return text.toStdString(); }

}  // namespace pexin::platform::ui
