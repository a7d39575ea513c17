// What the platform's own sources share. All paths here are the host's.
#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "platform/path.h"

namespace pexin::platform::internal {

// Begins the names of files that are about to replace others.
inline constexpr std::string_view kTemporaryPrefix = ".pexin-";

inline Error LastError() { return ErrorFromErrno(errno); }

// From the return value of a system call.
inline Result<> Check(long returned) { return returned < 0 ? Result<>(LastError()) : Result<>(); }

template <typename Call>
auto RetryInterrupted(Call call) {
  for (;;) {
    const auto returned = call();
    if (returned >= 0 || errno != EINTR) return returned;
  }
}

// Runs an operation on the host path of a DOS text.
template <typename Operation>
Result<> WithHostPath(std::string_view path, Operation operation) {
  const Result<std::string> host_path = ToHostPath(path);
  if (!host_path) return host_path.error();
  return operation(*host_path);
}

inline constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
inline bool IsReadOnly(const struct stat& status) { return (status.st_mode & kWriteBits) == 0; }

// Tells whether a file or directory has changed since something was read from it.
class FileVersion {
 public:
  FileVersion() = default;
  // To be made before the reading.
  explicit FileVersion(const struct stat& status);

  bool Matches(const struct stat& status) const;
  // Time stamps are coarse: while this is false, a further change could leave them as they are.
  bool settled() const { return settled_; }

 private:
  struct stat status_ = {};
  bool settled_ = false;
};

int64_t Nanoseconds(const timespec& time);

std::string ParentOf(std::string_view path);
// With every link resolved; the path itself when it does not exist.
std::string RealPath(const std::string& path);
// Without "." and "..".
std::vector<std::string> ListDirectory(const std::string& path);
// Of a directory that is open already; false when the reading failed part way.
bool ListDirectory(DIR* directory, std::vector<std::string>* names);
Result<> MakeHostDirectories(const std::string& path);
Result<> SyncHostDirectory(const std::string& path);

// The lock lasts as long as the descriptor.
enum class Lock { kShared, kExclusive };
Result<Descriptor> LockDirectory(const std::string& path, Lock lock);

Result<size_t> ReadFully(int descriptor, std::span<uint8_t> buffer);
Result<Bytes> ReadToEnd(int descriptor);
Result<> WriteFully(int descriptor, ByteSpan bytes);

Result<> RenameWithoutReplacing(const std::string& from, const std::string& to);

enum class Sync { kNow, kLater };
// Has `fill` write a temporary file beside the target, which must have no links to resolve, and gives its
// path. With kNow the file is on the disk when this returns.
Result<std::string> WriteAside(const std::string& target, IfExists if_exists,
                               const std::function<Result<>(int)>& fill, Sync sync);
// Has `fill` write a temporary file beside the path, syncs it and renames it.
Result<> WriteAndRename(const std::string& path, IfExists if_exists,
                        const std::function<Result<>(int)>& fill);
// The same, and waits until the rename is on the disk too.
Result<> WriteAtomically(const std::string& path, IfExists if_exists,
                         const std::function<Result<>(int)>& fill);

}  // namespace pexin::platform::internal
