#include "library/tests/disk_hook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace pexin::testing {
namespace {

DiskHook installed;
bool syncing = false;

bool Allowed(const DiskChange& change) {
  if (!installed || installed(change)) return true;
  errno = ENOSPC;
  return false;
}

bool AllowedToWrite(int descriptor, size_t size) {
  struct stat file {};
  return !installed || descriptor <= STDERR_FILENO || fstat(descriptor, &file) != 0 ||
         !S_ISREG(file.st_mode) || Allowed({.needs_space = true, .inode = file.st_ino, .size = size});
}

template <typename... Arguments>
int CallIf(bool allowed, long number, Arguments... arguments) {
  return allowed ? static_cast<int>(syscall(number, arguments...)) : -1;
}

}  // namespace

void SetDiskHook(DiskHook hook) { installed = std::move(hook); }

void SetSyncing(bool on) { syncing = on; }

extern "C" {

ssize_t write(int descriptor, const void* bytes, size_t size) {
  return CallIf(AllowedToWrite(descriptor, size), SYS_write, descriptor, bytes, size);
}

ssize_t pwrite64(int descriptor, const void* bytes, size_t size, off64_t offset) {
  return CallIf(AllowedToWrite(descriptor, size), SYS_pwrite64, descriptor, bytes, size, offset);
}

int renameat2(int from_directory, const char* from, int to_directory, const char* to,
              unsigned flags) noexcept {
  return CallIf(Allowed({.needs_space = true}), SYS_renameat2, from_directory, from, to_directory, to, flags);
}

int rename(const char* from, const char* to) noexcept { return renameat2(AT_FDCWD, from, AT_FDCWD, to, 0); }

int link(const char* from, const char* to) noexcept {
  return CallIf(Allowed({.needs_space = true}), SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0);
}

int unlink(const char* path) noexcept {
  return CallIf(access(path, F_OK) != 0 || Allowed({.removed = path}), SYS_unlinkat, AT_FDCWD, path, 0);
}

int fsync(int descriptor) { return syncing ? CallIf(true, SYS_fsync, descriptor) : 0; }

int fdatasync(int descriptor) { return syncing ? CallIf(true, SYS_fdatasync, descriptor) : 0; }

}  // extern "C"

}  // namespace pexin::testing
