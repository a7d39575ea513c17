#include "testing/folder_reads.h"

#include <dirent.h>
#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>

namespace pexin::testing {
namespace {

std::string WithoutSlash(std::string_view path) {
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  return std::string(path);
}

struct Counts {
  std::mutex mutex;
  std::map<std::string, int, std::less<>> reads;
};

Counts& TheCounts() {
  static Counts& counts = *new Counts;
  return counts;
}

}  // namespace

int FolderReads(std::string_view host_path) {
  Counts& counts = TheCounts();
  const std::lock_guard lock(counts.mutex);
  const auto found = counts.reads.find(WithoutSlash(host_path));
  return found == counts.reads.end() ? 0 : found->second;
}

extern "C" DIR* opendir(const char* name) {
  static const auto next = reinterpret_cast<DIR* (*)(const char*)>(dlsym(RTLD_NEXT, "opendir"));
  Counts& counts = TheCounts();
  {
    const std::lock_guard lock(counts.mutex);
    ++counts.reads[WithoutSlash(name)];
  }
  return next(name);
}

}  // namespace pexin::testing
