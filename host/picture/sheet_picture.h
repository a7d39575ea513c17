#pragma once

#include <string>
#include <string_view>

#include "environment/sk_editor/sheet_file.h"

namespace pexin::host::picture {

// The SVG picture of a consistent sheet, with `title` in the corner of its frame.
std::string SheetPicture(const sheet::Sheet& sheet, std::string_view title);

}  // namespace pexin::host::picture
