/*
 * Defines opendir and inotify_add_watch for the whole program; each runs a pending change, then
 * forwards to the C library's function. The counts and both pending changes sit in one object
 * behind one mutex, which is released before a change or the real function runs.
 */
#include "testing/folder_reads.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/inotify.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace pexin::testing {
namespace {

// "/a//" becomes "/a", while a lone "/" stays.
std::string WithoutSlash(std::string_view path) {
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  return std::string(path);
}

struct Counts {
  std::mutex mutex;
  std::map<std::string, int, std::less<>> reads;
  std::function<void()> before_watch;
  std::function<void()> before_read;
};

Counts& TheCounts() {
  // Never destroyed, so directories listed while the program exits can still be counted.
  static Counts& counts = *new Counts;
  return counts;
}

// Outside the lock, as the change may list directories itself.
void RunOnce(std::function<void()> Counts::*change) {
  Counts& counts = TheCounts();
  std::function<void()> taken;
  {
    const std::lock_guard lock(counts.mutex);
    // The slot is emptied before the change runs, so a change that lists a directory does not
    // start itself again.
    taken = std::exchange(counts.*change, nullptr);
  }
  if (taken) taken();
}

}  // namespace

int FolderReads(std::string_view host_path) {
  Counts& counts = TheCounts();
  const std::lock_guard lock(counts.mutex);
  const auto found = counts.reads.find(WithoutSlash(host_path));
  return found == counts.reads.end() ? 0 : found->second;
}

void BeforeNextFolderWatch(std::function<void()> change) {
  Counts& counts = TheCounts();
  const std::lock_guard lock(counts.mutex);
  counts.before_watch = std::move(change);
}

void BeforeNextFolderRead(std::function<void()> change) {
  Counts& counts = TheCounts();
  const std::lock_guard lock(counts.mutex);
  counts.before_read = std::move(change);
}

extern "C" DIR* opendir(const char* name) {
  // RTLD_NEXT skips the definition above; a plain lookup could find it and recurse without end.
  static const auto next = reinterpret_cast<DIR* (*)(const char*)>(dlsym(RTLD_NEXT, "opendir"));
  RunOnce(&Counts::before_read);
  Counts& counts = TheCounts();
  {
    const std::lock_guard lock(counts.mutex);
    // Counted before the call, so a directory that fails to open counts too.
    ++counts.reads[WithoutSlash(name)];
  }
  return next(name);
}

extern "C" int inotify_add_watch(int notices, const char* name, uint32_t mask) noexcept {
  static const auto next =
      reinterpret_cast<int (*)(int, const char*, uint32_t)>(dlsym(RTLD_NEXT, "inotify_add_watch"));
  RunOnce(&Counts::before_watch);
  return next(notices, name, mask);
}

}  // namespace pexin::testing
