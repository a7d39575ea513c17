#pragma once

#include <string_view>

#include "platform/file.h"

namespace pexin::library {

// Whether a library may be written, told by opening its version file for appending. Leaves no trace.
inline bool ProbeWriting(std::string_view version_file) {
  const bool existed = platform::FileExists(version_file);
  if (!platform::File::Open(version_file, platform::Access::kAppend, platform::Creation::kOpenOrCreate))
    return false;
  if (!existed) platform::RemoveFile(version_file);
  return true;
}

}  // namespace pexin::library
