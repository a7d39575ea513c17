// The functions of file.h that work on directories.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/file.h"
#include "platform/internal/host_file.h"
#include "platform/path.h"
#include "platform/system.h"
#include "platform/text.h"

namespace pexin::platform {

using internal::Check;
using internal::WithHostPath;

// The umask narrows the permissions asked for here.
Result<> MakeDirectory(std::string_view path) {
  return WithHostPath(
      path, [](const std::string& host_path) { return Check(mkdir(host_path.c_str(), ACCESSPERMS)); });
}

Result<> MakeDirectories(std::string_view path) { return WithHostPath(path, internal::MakeHostDirectories); }

Result<> RemoveDirectory(std::string_view path) {
  return WithHostPath(path, [](const std::string& host_path) { return Check(rmdir(host_path.c_str())); });
}

Result<> SyncDirectory(std::string_view path) { return WithHostPath(path, internal::SyncHostDirectory); }

// An empty directory name means the current one. A path that has no host path gives an empty list,
// the same as a directory without matches.
std::vector<std::string> ListFiles(std::string_view directory, std::string_view pattern) {
  const Result<std::string> host_path = ToHostPath(directory.empty() ? "." : directory);
  if (!host_path) return {};
  std::vector<std::string> names = internal::ListDirectory(*host_path);
  // The stat comes last, so that it is spent only on names that pass the tests of the text. It
  // follows links: a link to a regular file stays in the list, a dangling one goes.
  std::erase_if(names, [&](const std::string& name) {
    struct stat status = {};
    return !MatchesWildcard(name, pattern) || !IsPlainName(name) ||
           name.starts_with(internal::kTemporaryPrefix) ||
           stat((*host_path + '/' + name).c_str(), &status) != 0 || !S_ISREG(status.st_mode);
  });
  // The first sort puts names that differ only in case into a fixed order, which the stable sort
  // keeps: "b", "a", "A" ends as "A", "a", "b".
  std::sort(names.begin(), names.end());
  std::stable_sort(names.begin(), names.end(), LessNoCase());
  return names;
}

Result<TemporaryDirectory> TemporaryDirectory::Create() {
  // Only an absolute TMPDIR counts; an unset, empty or relative one gives /tmp.
  std::string parent = EnvironmentVariable("TMPDIR").value_or("");
  if (!parent.starts_with('/')) parent = "/tmp";
  std::string host_path = parent + "/pexin-XXXXXX";
  // Writes the chosen name over the X's in place, so host_path is the real directory from here on.
  if (!mkdtemp(host_path.data())) return internal::LastError();
  return TemporaryDirectory(internal::RealPath(host_path));
}

TemporaryDirectory::TemporaryDirectory(std::string host_path) : host_path_(std::move(host_path)) {}

// Marks the source as kept, so that its destructor does not remove the directory that this object
// now holds.
TemporaryDirectory::TemporaryDirectory(TemporaryDirectory&& other) noexcept
    : host_path_(std::move(other.host_path_)), keep_(std::exchange(other.keep_, true)) {}

TemporaryDirectory::~TemporaryDirectory() {
  // A destructor cannot report a failed removal, and this overload keeps file system errors from
  // being thrown.
  std::error_code ignored;
  if (!keep_) std::filesystem::remove_all(host_path_, ignored);
}

std::string TemporaryDirectory::path() const { return WithBackslash(FromHostPath(host_path_)); }

}  // namespace pexin::platform
