#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"

namespace pexin::platform {

// The root ("Y:\") of a drive that is this directory, for paths that would be too long otherwise. When there
// is none yet, the last free letter is linked to the directory for good.
Result<std::string> AssignDrive(std::string_view directory);

}  // namespace pexin::platform
