#include "shared/file.h"

#include "platform/export_guard.h"
#include "platform/file.h"
#include "platform/text.h"

namespace platform = pexin::platform;

int16_t FILE_DELETE(const char* path) {
  return platform::Guard<int16_t>(0, [&] { return platform::RemoveFile(platform::TextOf(path)) ? 1 : 0; });
}

int16_t FILE_EXISTS(const char* path) {
  return platform::Guard<int16_t>(0, [&] { return platform::FileExists(platform::TextOf(path)); });
}
