// A program that links disk_hook.cpp has its own write, rename, sync and their kin, in place of the C
// library's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace pexin::testing {

struct DiskChange {
  bool needs_space = false;
  uint64_t inode = 0;             // of the file written to; 0 for a change of a directory
  size_t size = 0;                // of a write
  const char* removed = nullptr;  // the host path that an unlink removes
  const char* path = nullptr;     // the host path written to, or made by a rename or link
};

// Runs before each change of a regular file or a directory. False fails the change as a full disk would.
using DiskHook = std::function<bool(const DiskChange&)>;
void SetDiskHook(DiskHook hook);
// The errno of a failed change; ENOSPC unless this says otherwise.
void SetDiskError(int error_number);
// When on, a write that the hook stops first writes half of its bytes, as a disk that fills in the middle of
// it does; the write of the rest, when the hook stops that as well, fails.
void SetShortWrites(bool on);

// Syncs are skipped unless this asks for them. Killing a process loses no written data, and they would take
// most of the time.
void SetSyncing(bool on);

}  // namespace pexin::testing
