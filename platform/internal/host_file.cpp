#include "platform/internal/host_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <memory>

#include "platform/format.h"
#include "platform/scope_exit.h"

namespace pexin::platform {

Descriptor::~Descriptor() {
  if (valid()) close(descriptor_);
}

namespace internal {
namespace {

using std::chrono::nanoseconds;
using namespace std::chrono_literals;

int64_t Now() { return nanoseconds(std::chrono::system_clock::now().time_since_epoch()).count(); }

Result<Descriptor> OpenDirectory(const std::string& path) {
  Descriptor directory(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!directory.valid()) return LastError();
  return directory;
}

// So that whoever could write the old file can write the new one. Only root may give a file away, and not
// every file system keeps owners and permissions: false when the group could not be kept.
bool InheritAccess(const Descriptor& file, const struct stat& old) {
  fchmod(file.get(), old.st_mode & ACCESSPERMS);
  return fchown(file.get(), old.st_uid, old.st_gid) == 0 || fchown(file.get(), geteuid(), old.st_gid) == 0;
}

}  // namespace

int64_t Nanoseconds(const timespec& time) { return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec; }

FileVersion::FileVersion(const struct stat& status) : status_(status) {
  // A stamp without a fraction comes from a file system that counts whole seconds, or pairs of them.
  const nanoseconds tick = status.st_ctim.tv_nsec == 0 ? 2000ms : 20ms;
  settled_ = Now() - Nanoseconds(status.st_ctim) > tick.count();
}

bool FileVersion::Matches(const struct stat& status) const {
  return status.st_dev == status_.st_dev && status.st_ino == status_.st_ino &&
         status.st_size == status_.st_size && Nanoseconds(status.st_mtim) == Nanoseconds(status_.st_mtim) &&
         Nanoseconds(status.st_ctim) == Nanoseconds(status_.st_ctim);
}

std::string ParentOf(std::string_view path) {
  return std::string(path.substr(0, std::max<size_t>(path.rfind('/'), 1)));
}

std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? resolved : path;
}

std::vector<std::string> ListDirectory(const std::string& path) {
  DIR* directory = opendir(path.c_str());
  if (!directory) return {};
  const ScopeExit close_directory([&] { closedir(directory); });
  std::vector<std::string> names;
  ListDirectory(directory, &names);
  return names;
}

bool ListDirectory(DIR* directory, std::vector<std::string>* names) {
  errno = 0;
  while (const dirent* entry = readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names->emplace_back(name);
    errno = 0;
  }
  return errno == 0;
}

Result<> MakeHostDirectories(const std::string& path) {
  struct stat status = {};
  if (stat(path.c_str(), &status) == 0) return S_ISDIR(status.st_mode) ? Error::kNone : Error::kExists;
  if (const Result<> parent = MakeHostDirectories(ParentOf(path)); !parent) return parent;
  if (mkdir(path.c_str(), ACCESSPERMS) != 0 && errno != EEXIST) return LastError();
  return {};
}

Result<> SyncHostDirectory(const std::string& path) {
  const Result<Descriptor> directory = OpenDirectory(path);
  if (!directory) return directory.error();
  // Some file systems cannot sync a directory, and say so with EINVAL.
  if (fsync(directory->get()) != 0 && errno != EINVAL) return LastError();
  return {};
}

Result<Descriptor> LockDirectory(const std::string& path, Lock lock) {
  Result<Descriptor> directory = OpenDirectory(path);
  if (!directory) return directory;
  const int operation = lock == Lock::kShared ? LOCK_SH : LOCK_EX;
  if (RetryInterrupted([&] { return flock(directory->get(), operation); }) != 0) return LastError();
  return directory;
}

Result<size_t> ReadFully(int descriptor, std::span<uint8_t> buffer) {
  size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t count =
        RetryInterrupted([&] { return read(descriptor, &buffer[done], buffer.size() - done); });
    if (count < 0) return LastError();
    if (count == 0) break;
    done += static_cast<size_t>(count);
  }
  return done;
}

Result<Bytes> ReadToEnd(int descriptor) {
  struct stat status = {};
  if (fstat(descriptor, &status) != 0) return LastError();

  // The size is only a first guess: the file may grow meanwhile.
  Bytes bytes(static_cast<size_t>(status.st_size) + 1);
  for (size_t done = 0;; bytes.resize(2 * done)) {
    const Result<size_t> count = ReadFully(descriptor, std::span(bytes).subspan(done));
    if (!count) return count.error();
    done += *count;
    if (done < bytes.size()) {
      bytes.resize(done);
      return bytes;
    }
  }
}

Result<> WriteFully(int descriptor, ByteSpan bytes) {
  while (!bytes.empty()) {
    const ssize_t count = RetryInterrupted([&] { return write(descriptor, bytes.data(), bytes.size()); });
    if (count < 0) return LastError();
    if (count == 0) return Error::kDiskFull;
    bytes = bytes.subspan(static_cast<size_t>(count));
  }
  return {};
}

Result<> RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return LastError();
  // The file system does not know the flag. A link never replaces either.
  if (link(from.c_str(), to.c_str()) != 0) return LastError();
  return Check(unlink(from.c_str()));
}

Result<std::string> WriteAside(const std::string& target, IfExists if_exists,
                               const std::function<Result<>(int)>& fill, Sync sync) {
  struct stat old = {};
  const bool exists = stat(target.c_str(), &old) == 0;
  if (exists && if_exists == IfExists::kFail) return Error::kExists;
  if (exists && (!S_ISREG(old.st_mode) || IsReadOnly(old) || access(target.c_str(), W_OK) != 0)) {
    return Error::kAccessDenied;
  }

  const std::string directory = ParentOf(target);
  std::string temporary = Format("%s/%s%d-%x", directory, kTemporaryPrefix, getpid(), Now());
  const Descriptor file(open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DEFFILEMODE));
  if (!file.valid()) return LastError();
  ScopeExit remove_temporary([&] { unlink(temporary.c_str()); });

  if (exists) InheritAccess(file, old);
  if (const Result<> filled = fill(file.get()); !filled) return filled.error();
  if (sync == Sync::kNow && fsync(file.get()) != 0) return LastError();
  // Later: the disk may start on the file at once, so that the sync then finds it written.
  if (sync == Sync::kLater) sync_file_range(file.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
  remove_temporary.Dismiss();
  return temporary;
}

Result<> WriteAndRename(const std::string& path, IfExists if_exists,
                        const std::function<Result<>(int)>& fill) {
  const std::string target = RealPath(path);
  const Result<std::string> temporary = WriteAside(target, if_exists, fill, Sync::kNow);
  if (!temporary) return temporary.error();
  const Result<> renamed = if_exists == IfExists::kFail ? RenameWithoutReplacing(*temporary, target)
                                                        : Check(rename(temporary->c_str(), target.c_str()));
  if (!renamed) unlink(temporary->c_str());
  return renamed;
}

Result<> WriteAtomically(const std::string& path, IfExists if_exists,
                         const std::function<Result<>(int)>& fill) {
  if (const Result<> written = WriteAndRename(path, if_exists, fill); !written) return written;
  // The new file is in place and others may have read it: a failure from here on cannot be reported as "not
  // done".
  SyncHostDirectory(ParentOf(RealPath(path)));
  return {};
}

}  // namespace internal
}  // namespace pexin::platform
