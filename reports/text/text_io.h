#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "reports/text/line_list.h"

namespace pexin::reports {

// Each call yields the next bytes of a file, none at its end. A read error is an exception.
using ByteSource = std::function<std::string_view()>;

// Appends the source's lines to `lines`. CR, LF and CR LF each end a line, and a line of more than 1,024
// bytes is cut into pieces of that size. After an exception `lines` holds what was read so far.
void ReadLines(const ByteSource& source, LineList& lines);

// Every line, the last one included, followed by CR LF.
std::string StoreLines(const LineList& lines);

// Clipboard text has CR LF between its lines. In a text to be split, a lone CR ends a line too; a lone LF
// does not. An empty text has no lines.
std::string JoinClipboardText(const TextLines& lines);
TextLines SplitClipboardText(std::string_view text);

}  // namespace pexin::reports
