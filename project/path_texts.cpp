// Path operations in the caller's own buffer. None is told that buffer's size.

#include <cstring>

#include "platform/export_guard.h"
#include "platform/path.h"
#include "project/buffers.h"

namespace pexin::project {
namespace {

using platform::TextOf;

// Letter, colon and terminating zero.
constexpr size_t kDriveSize = 3;

// C, work, a and txt give C:work\a.txt: separators are added only between parts, never after the
// drive. Only the first character of the drive counts, so "C" and "C:" give the same path.
std::string ComposePath(std::string_view drive, std::string_view directory, std::string_view name,
                        std::string_view extension) {
  std::string path;
  if (!drive.empty()) path = {drive.front(), ':'};
  path += directory;
  if (!directory.empty() && !directory.ends_with('\\') && !directory.ends_with('/')) path += '\\';
  path += name;
  if (!extension.empty() && !extension.starts_with('.')) path += '.';
  return path.append(extension);
}

}  // namespace

extern "C" {

void ADD_BACKSLASH(char* path) { platform::AppendBackslash(path); }

// A name that has an extension stays as it is, and the result is that extension's length without
// the dot: 3 for a.txt. Otherwise `extension` is appended as given, so it must bring its own dot,
// and the buffer must have room for it.
int16_t ADD_EXTENSION(char* name, const char* extension) {
  const std::string_view own = platform::SplitPath(TextOf(name)).extension;
  if (!own.empty()) return static_cast<int16_t>(own.size() - 1);
  if (name && extension) std::strcat(name, extension);
  return 0;
}

// Cuts in place by moving the terminator; texts shorter than two characters are left alone.
int16_t DEL_EXT(char* name) {
  const std::string_view text = TextOf(name);
  const size_t kept = platform::WithoutExtension(text).size();
  if (text.size() < 2 || kept == text.size()) return 0;
  name[kept] = '\0';
  return 1;
}

// The whole path is composed before the copy, so a part may lie in `out` itself.
void MAKE_PATH(char* out, const char* drive, const char* directory, const char* name, const char* extension) {
  if (!out) return;
  platform::Guard([&] {
    std::strcpy(out, ComposePath(TextOf(drive), TextOf(directory), TextOf(name), TextOf(extension)).c_str());
  });
}

void SPLIT_PATH(const char* path, char* drive, char* directory, char* name, char* extension) {
  platform::Guard([&] {
    const std::string text(TextOf(path));  // an output may be the path's own buffer
    const platform::PathParts parts = platform::SplitPath(text);
    platform::CopyCut(parts.drive, BufferOf(drive, kDriveSize));
    platform::CopyCut(parts.directory, BufferOf(directory, kPathPartSize));
    platform::CopyCut(parts.stem, BufferOf(name, kPathPartSize));
    platform::CopyCut(parts.extension, BufferOf(extension, kPathPartSize));
  });
}

}  // extern "C"

}  // namespace pexin::project
