// The locks belong to open file descriptions, so SQLite's opening and closing of the header does not touch
// them. A header that cannot be opened cannot be locked; the opens that follow report that.
//
// A wait for another process blocks in the kernel, which gives a freed lock to one of those that wait for it,
// so a waiter gets its turn beside a process that takes the lock again and again. The blocking request runs
// on a thread of its own, so that the call can give up at its limit: that thread then owns its open header,
// and lets go of the lock as soon as it gets it.

#include "library/core/locks.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>

#include <cerrno>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "library/core/file_swap.h"
#include "library/core/library_list.h"
#include "library/core/messages.h"
#include "platform/path.h"
#include "platform/system.h"

namespace pexin::library {
namespace {

using platform::Descriptor;
using Clock = std::chrono::steady_clock;

// Behind the bytes that SQLite and the record manager lock.
constexpr off_t kUseByte = 0x40002000;
constexpr off_t kWriteByte = 0x40002002;

std::string HeaderHostPath(const Lib_Descr& descr) {
  return platform::ToHostPath(Lib_File_Path(descr, LibFile::kHdr)).value_or("");
}

Descriptor OpenHeader(const Lib_Descr& descr, int access) {
  const std::string host = HeaderHostPath(descr);
  return host.empty() ? Descriptor() : Descriptor(open(host.c_str(), access | O_NONBLOCK | O_CLOEXEC));
}

struct flock Request(off_t byte, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  return lock;
}

enum class Taken { kYes, kBusy };

// Without waiting. A file that cannot be locked at all counts as locked; the opens that follow report it.
Taken LockAtOnce(const Descriptor& file, off_t byte, short type) {
  struct flock lock = Request(byte, type);
  while (file.valid() && fcntl(file.get(), F_OFD_SETLK, &lock) != 0) {
    if (errno != EINTR) return errno == EAGAIN || errno == EACCES ? Taken::kBusy : Taken::kYes;
  }
  return Taken::kYes;
}

// Blocks in the kernel until the lock comes or the deadline passes. A request that is given up is cancelled,
// which the blocking request allows; should the lock have come at that moment, it goes when the caller closes
// `file`, as every caller does after kBusy.
Taken LockBefore(const Descriptor& file, off_t byte, short type, Clock::time_point deadline) {
  if (LockAtOnce(file, byte, type) == Taken::kYes) return Taken::kYes;
  if (Clock::now() >= deadline) return Taken::kBusy;
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
  std::thread waiter([&] {
    struct flock lock = Request(byte, type);
    while (fcntl(file.get(), F_OFD_SETLKW, &lock) != 0 && errno == EINTR) {
    }
    const std::scoped_lock guard(mutex);
    done = true;
    answered.notify_all();
  });
  bool in_time = false;
  {
    std::unique_lock guard(mutex);
    in_time = answered.wait_until(guard, deadline, [&] { return done; });
  }
  if (!in_time) pthread_cancel(waiter.native_handle());
  waiter.join();
  return in_time ? Taken::kYes : Taken::kBusy;
}

// Also works for a header that may only be read, and so cannot be locked exclusively.
bool IsInUse(const Lib_Descr& descr) {
  struct flock lock = Request(kUseByte, F_WRLCK);
  return fcntl(OpenHeader(descr, O_RDONLY).get(), F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// Whether the open header is still the library's: a move or a deletion removes it, a rename gives it
// another name.
bool StillThere(const Lib_Descr& descr, const Descriptor& header) {
  struct stat open_file {};
  struct stat named {};
  return fstat(header.get(), &open_file) == 0 && open_file.st_nlink > 0 &&
         stat(HeaderHostPath(descr).c_str(), &named) == 0 && named.st_dev == open_file.st_dev &&
         named.st_ino == open_file.st_ino;
}

enum class Outcome {
  kTaken,
  kBusy,
  kGone,  // no header at that path, or no longer
};

// `lock` is left empty unless the outcome is kTaken; it may hold no descriptor for a header that cannot be
// opened for writing, which the opens that follow then report.
Outcome TakeWriteLock(const Lib_Descr& descr, Clock::time_point deadline, std::shared_ptr<Descriptor>& lock) {
  static std::map<std::pair<dev_t, ino_t>, std::weak_ptr<Descriptor>> held;
  std::erase_if(held, [](const auto& entry) { return entry.second.expired(); });

  Descriptor header = OpenHeader(descr, O_RDWR);
  struct stat file {};
  if (!header.valid() || fstat(header.get(), &file) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return Outcome::kGone;
    lock = std::make_shared<Descriptor>();
    return Outcome::kTaken;
  }
  std::weak_ptr<Descriptor>& holder = held[{file.st_dev, file.st_ino}];
  if (std::shared_ptr<Descriptor> nested = holder.lock()) {
    lock = std::move(nested);
    return Outcome::kTaken;
  }
  if (LockBefore(header, kWriteByte, F_WRLCK, deadline) != Taken::kYes) return Outcome::kBusy;
  if (!StillThere(descr, header)) return Outcome::kGone;
  lock = std::make_shared<Descriptor>(std::move(header));
  holder = lock;
  return Outcome::kTaken;
}

Status Busy(const Lib_Descr& descr) {
  Lm_Message(Kind::kError, Status::Locked, Btrv_Status_Text(Status::Locked) + " - " + descr.path);
  return Status::Locked;
}

}  // namespace

Status WriteLock::Take(Lib_Descr*& descr, std::optional<WriteLock>& lock) {
  const Clock::time_point deadline = Clock::now() + platform::BusyWait();
  for (;;) {
    std::shared_ptr<Descriptor> taken;
    const Outcome outcome = TakeWriteLock(Lib_Descr::At(descr->directory + descr->name), deadline, taken);
    if (outcome == Outcome::kTaken) {
      lock.emplace(WriteLock(std::move(taken)));
      return Status::Ok;
    }
    if (outcome == Outcome::kBusy) return Busy(*descr);
    // Another process moved, renamed or deleted the library meanwhile; a fresh look-up finds it.
    Lib_Descr* now = descr->id != 0 ? Get_Lib_Descr(descr->id) : nullptr;
    if (!now) return descr->id != 0 ? Status::LibraryNotFound : Take(*descr, lock);
    if (now == descr && now->path == descr->path) {
      // Not moved: a library without its header, which the opens that follow report.
      lock.emplace(WriteLock(std::make_shared<Descriptor>()));
      return Status::Ok;
    }
    descr = now;
  }
}

Status WriteLock::Take(const Lib_Descr& descr, std::optional<WriteLock>& lock) {
  std::shared_ptr<Descriptor> taken;
  const Outcome outcome =
      TakeWriteLock(Lib_Descr::At(descr.directory + descr.name), Clock::now() + platform::BusyWait(), taken);
  if (outcome == Outcome::kBusy) return Busy(descr);
  lock.emplace(WriteLock(outcome == Outcome::kTaken ? std::move(taken) : std::make_shared<Descriptor>()));
  return Status::Ok;
}

Status LibraryUse::Enter(Lib_Descr& descr, std::shared_ptr<LibraryUse>& use) {
  return Enter(descr, use, true);
}

Status LibraryUse::EnterAtOnce(Lib_Descr& descr, std::shared_ptr<LibraryUse>& use) {
  return Enter(descr, use, false);
}

Status LibraryUse::Enter(Lib_Descr& descr, std::shared_ptr<LibraryUse>& use, bool may_wait) {
  use = descr.use.lock();
  if (use) return Status::Ok;
  descr.layout = Lib_Layout_Test(descr);
  auto entered = std::make_shared<LibraryUse>();
  entered->lock_ = OpenHeader(descr, O_RDONLY);
  if (LockAtOnce(entered->lock_, kUseByte, F_RDLCK) != Taken::kYes) {
    if (!may_wait) return Status::Locked;
    if (LockBefore(entered->lock_, kUseByte, F_RDLCK, Clock::now() + platform::BusyWait()) != Taken::kYes)
      return Busy(descr);
    descr.layout = Lib_Layout_Test(descr);
  }
  if (IsSwapMarked(descr)) {
    if (!may_wait) return Status::Locked;
    std::optional<WriteLock> lock;
    LM_TRY(WriteLock::Take(descr, lock));
    LM_TRY(FinishSwap(descr));
  }
  descr.use = use = std::move(entered);
  return Status::Ok;
}

Status LibraryUse::Claim(Lib_Descr& descr, std::shared_ptr<LibraryUse>& claim) {
  descr.layout = Lib_Layout_Test(descr);
  auto claimed = std::make_shared<LibraryUse>();
  const Outcome outcome = TakeWriteLock(descr, Clock::now(), claimed->write_lock_);
  claimed->lock_ = OpenHeader(descr, O_RDWR);
  if (outcome == Outcome::kBusy || IsInUse(descr) ||
      LockAtOnce(claimed->lock_, kUseByte, F_WRLCK) != Taken::kYes) {
    return Busy(descr);
  }
  LM_TRY(FinishSwap(descr));
  descr.use = claim = std::move(claimed);
  return Status::Ok;
}

}  // namespace pexin::library
