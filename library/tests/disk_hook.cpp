/*
 * Takes the place of the C library's calls that write, rename, link, remove and sync, so that a
 * test can watch changes of the disk or make them fail. A call first describes its change to the
 * installed hook; if the hook agrees, or none is set, it goes straight to the kernel through
 * syscall, which keeps it from calling itself. A refusal returns -1 with the chosen errno. The
 * settings are plain globals shared by the whole process.
 */
#include "library/tests/disk_hook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>
#include <utility>

namespace pexin::testing {
namespace {

// Made on first use, so that a hook can be set while the program loads.
DiskHook& Installed() {
  static DiskHook hook;
  return hook;
}

bool syncing = false;
int failure = ENOSPC;
bool short_writes = false;
bool cut_short = false;  // whether the latest write was cut short

bool Allowed(const DiskChange& change) {
  if (!Installed() || Installed()(change)) return true;
  errno = failure;
  return false;
}

bool AllowedToWrite(int descriptor, size_t size) {
  struct stat file {};
  // Standard streams, pipes and sockets are no change of the disk and pass without asking the
  // hook.
  if (!Installed() || descriptor <= STDERR_FILENO || fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode))
    return true;
  char path[PATH_MAX] = {};
  const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
  // readlink writes no terminating zero, so the last byte of the cleared array is held back for
  // it.
  if (readlink(link.c_str(), path, sizeof path - 1) < 0) path[0] = 0;
  return Allowed({.needs_space = true, .inode = file.st_ino, .size = size, .path = path});
}

template <typename... Arguments>
int CallIf(bool allowed, long number, Arguments... arguments) {
  return allowed ? static_cast<int>(syscall(number, arguments...)) : -1;
}

// How many of `size` bytes the disk takes: all, half when it fills in the middle, or -1 for a failure.
ssize_t Writable(int descriptor, size_t size) {
  if (AllowedToWrite(descriptor, size)) {
    cut_short = false;
    return static_cast<ssize_t>(size);
  }
  // With short writes on, a refused write of 10 bytes takes 5, and the next refused one fails
  // outright, as on a disk that has just filled up. A single byte cannot be halved and fails at
  // once.
  cut_short = short_writes && !cut_short && size > 1;
  return cut_short ? static_cast<ssize_t>(size / 2) : -1;
}

}  // namespace

void SetDiskHook(DiskHook hook) { Installed() = std::move(hook); }

void SetSyncing(bool on) { syncing = on; }

void SetDiskError(int error_number) { failure = error_number; }

void SetShortWrites(bool on) { short_writes = on; }

extern "C" {

ssize_t write(int descriptor, const void* bytes, size_t size) {
  const ssize_t writable = Writable(descriptor, size);
  return CallIf(writable >= 0, SYS_write, descriptor, bytes, writable);
}

ssize_t pwrite64(int descriptor, const void* bytes, size_t size, off64_t offset) {
  const ssize_t writable = Writable(descriptor, size);
  return CallIf(writable >= 0, SYS_pwrite64, descriptor, bytes, writable, offset);
}

int renameat2(int from_directory, const char* from, int to_directory, const char* to,
              unsigned flags) noexcept {
  return CallIf(Allowed({.needs_space = true, .path = to}), SYS_renameat2, from_directory, from, to_directory,
                to, flags);
}

int rename(const char* from, const char* to) noexcept { return renameat2(AT_FDCWD, from, AT_FDCWD, to, 0); }

int link(const char* from, const char* to) noexcept {
  return CallIf(Allowed({.needs_space = true, .path = to}), SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0);
}

int unlink(const char* path) noexcept {
  // Removing a file that is not there changes nothing, so the hook is not asked and the kernel
  // reports the error.
  return CallIf(access(path, F_OK) != 0 || Allowed({.removed = path}), SYS_unlinkat, AT_FDCWD, path, 0);
}

// With syncing off, this and the calls below report success without doing anything. The hook is
// not asked about syncs.
int fsync(int descriptor) { return syncing ? CallIf(true, SYS_fsync, descriptor) : 0; }

int fdatasync(int descriptor) { return syncing ? CallIf(true, SYS_fdatasync, descriptor) : 0; }

int sync_file_range(int descriptor, off64_t offset, off64_t size, unsigned int flags) {
  return syncing ? CallIf(true, SYS_sync_file_range, descriptor, offset, size, flags) : 0;
}

int syncfs(int descriptor) { return syncing ? CallIf(true, SYS_syncfs, descriptor) : 0; }

}  // extern "C"

}  // namespace pexin::testing
