/*
 * Cuts and compares path texts; only FileTime looks at the file system.
 */
#include "support/paths.h"

#include "platform/file.h"
#include "platform/path.h"
#include "platform/text.h"

namespace pexin::support {

std::string_view FileNamePtr(std::string_view path) {
  const size_t backslash = path.rfind('\\');
  return backslash == path.npos || backslash + 1 == path.size() ? path : path.substr(backslash + 1);
}

std::string ExtensionOf(std::string_view path) {
  const std::string_view extension = platform::SplitPath(path).extension;
  // The split extension includes its dot. An empty one must skip the cut, since substr(1) on it
  // would throw.
  return std::string(extension.substr(extension.empty() ? 0 : 1));
}

std::string ChangeExtension(std::string_view path, std::string_view extension) {
  std::string changed(platform::WithoutExtension(path));
  // An empty path stays empty instead of becoming a bare ".vhd".
  if (!path.empty() && !extension.empty()) changed.append(".").append(extension);
  return changed;
}

bool SameDirectory(std::string_view a, std::string_view b) {
  // The part after the last separator is ignored, so a directory itself must be passed with its
  // trailing backslash.
  return platform::EqualsNoCase(platform::WithBackslash(platform::DirectoryPart(a)),
                                platform::WithBackslash(platform::DirectoryPart(b)));
}

int64_t FileTime(std::string_view path) { return platform::StatusOf(path).value_or({}).modified_ns; }

}  // namespace pexin::support
