// What keeps processes apart in one library. Both locks lie on the header file, the one file that no upkeep
// replaces, and end with the process that holds them. No wait for another process lasts longer than
// platform::BusyWait(); then the call answers Locked.
#pragma once

#include <memory>
#include <optional>

#include "library/core/descriptor.h"
#include "library/core/status.h"
#include "platform/descriptor.h"

namespace pexin::library {

// Held for the length of every call that writes a library. It waits for a writer in another process in turn,
// as a blocking wait does, and nests within this one. A call that copies between libraries locks only its
// destination.
class WriteLock {
 public:
  // Locked after its message when another process keeps the library for too long. A listed library whose
  // files move or go while this waits is looked up again by its id, so `descr` then names its new place;
  // LibraryNotFound when it is no longer listed. A lock is never given on a header that is gone.
  static Status Take(Lib_Descr*& descr, std::optional<WriteLock>& lock);
  // For a library known by its path alone.
  static Status Take(const Lib_Descr& descr, std::optional<WriteLock>& lock);

 private:
  explicit WriteLock(std::shared_ptr<platform::Descriptor> lock) : lock_(std::move(lock)) {}

  std::shared_ptr<platform::Descriptor> lock_;
};

// Says that this process has files of a library open. The functions that open them see to it.
class LibraryUse {
 public:
  // Waits while another process has claimed the library, at most as long as for a writer. Then it finds the
  // library's layout, and finishes a swap of its files that was cut short.
  static Status Enter(Lib_Descr& descr, std::shared_ptr<LibraryUse>& use);
  // Locked instead of waiting, and instead of finishing a swap; for a call that holds a claim itself.
  static Status EnterAtOnce(Lib_Descr& descr, std::shared_ptr<LibraryUse>& use);

  // Takes the library for this call alone, for as long as `claim` lives; that includes the right to write.
  // Locked while anyone has it open or is writing it, so close it in the caller's table first.
  static Status Claim(Lib_Descr& descr, std::shared_ptr<LibraryUse>& claim);

 private:
  static Status Enter(Lib_Descr& descr, std::shared_ptr<LibraryUse>& use, bool may_wait);

  platform::Descriptor lock_;
  std::shared_ptr<platform::Descriptor> write_lock_;
};

}  // namespace pexin::library
