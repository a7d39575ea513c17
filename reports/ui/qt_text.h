#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/ui/qt_text.h"

namespace pexin::reports {

// The editor's bytes (reports/text/code_page.h).
QString FromBytes(std::string_view bytes);
std::string ToBytes(const QString& text);
// Without the line breaks that can be pasted into an input field.
std::string ToLineBytes(QString text);

// The program's own texts and file names.
using platform::ui::ToQt;

}  // namespace pexin::reports
