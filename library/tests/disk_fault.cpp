// Preloaded (LD_PRELOAD) into a program that a test starts, the disk hook counts the program's changes of the
// disk and stops one of them:
//
//   PEXIN_DISK_FAULT="7 full"   the 7th change finds the disk full; "io" gives an I/O error, "kill" a SIGKILL
//   PEXIN_DISK_FAULT="0 count"  nothing stops; at the end the number of changes goes to the host path that
//                               PEXIN_DISK_FAULT_COUNT names
//
// Syncs are real here, as a program that is killed must not look luckier than one on a real disk.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "library/tests/disk_hook.h"

namespace pexin::testing {
namespace {

long changes = 0;

void WriteCount() {
  const char* path = std::getenv("PEXIN_DISK_FAULT_COUNT");
  if (!path) return;
  const std::string count = std::to_string(changes);
  const auto file = static_cast<int>(syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, 0600));
  if (file < 0) return;
  syscall(SYS_write, file, count.data(), count.size());
  syscall(SYS_close, file);
}

__attribute__((constructor)) void Install() {
  // Only the program that the test started is stopped, not the programs that it starts in turn.
  unsetenv("LD_PRELOAD");
  const char* setting = std::getenv("PEXIN_DISK_FAULT");
  if (!setting) return;
  long target = 0;
  char kind[8] = {};
  if (std::sscanf(setting, "%ld %7s", &target, kind) != 2) return;
  const std::string chosen = kind;
  SetDiskError(chosen == "io" ? EIO : ENOSPC);
  SetSyncing(true);
  SetDiskHook([target, chosen](const DiskChange&) {
    if (++changes != target) return true;
    if (chosen == "kill") raise(SIGKILL);
    return false;
  });
  std::atexit(WriteCount);
}

}  // namespace
}  // namespace pexin::testing
