// The locks belong to open file descriptions, so SQLite's opening and closing of the header does not touch
// them. A header that cannot be opened cannot be locked; the opens that follow report that.

#include "library/core/locks.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <thread>

#include "library/core/file_swap.h"
#include "library/core/messages.h"
#include "platform/path.h"

namespace pexin::library {
namespace {

using platform::Descriptor;

// Behind the bytes that SQLite and the record manager lock.
constexpr off_t kUseByte = 0x40002000;
constexpr off_t kWriteByte = 0x40002002;

enum class Wait { kNo, kYes };

using Clock = std::chrono::steady_clock;

Descriptor OpenHeader(const Lib_Descr& descr, int access) {
  const platform::Result<std::string> host = platform::ToHostPath(Lib_File_Path(descr, LibFile::kHdr));
  return host ? Descriptor(open(host->c_str(), access | O_NONBLOCK | O_CLOEXEC)) : Descriptor();
}

struct flock Request(off_t byte, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  return lock;
}

// False when someone else holds the byte.
bool Lock(const Descriptor& file, off_t byte, short type, Wait wait) {
  struct flock lock = Request(byte, type);
  while (file.valid() && fcntl(file.get(), wait == Wait::kYes ? F_OFD_SETLKW : F_OFD_SETLK, &lock) != 0) {
    if (errno != EINTR) return errno != EAGAIN && errno != EACCES;
  }
  return true;
}

// Also works for a header that may only be read, and so cannot be locked exclusively.
bool IsInUse(const Lib_Descr& descr) {
  struct flock lock = Request(kUseByte, F_WRLCK);
  return fcntl(OpenHeader(descr, O_RDONLY).get(), F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// Null when it would have to wait and may not.
std::shared_ptr<Descriptor> TakeWriteLock(const Lib_Descr& descr, Wait wait) {
  static std::map<std::pair<dev_t, ino_t>, std::weak_ptr<Descriptor>> held;
  std::erase_if(held, [](const auto& entry) { return entry.second.expired(); });

  auto header = std::make_shared<Descriptor>(OpenHeader(descr, O_RDWR));
  struct stat file {};
  if (!header->valid() || fstat(header->get(), &file) != 0) return header;
  std::weak_ptr<Descriptor>& holder = held[{file.st_dev, file.st_ino}];
  if (std::shared_ptr<Descriptor> nested = holder.lock()) return nested;
  if (!Lock(*header, kWriteByte, F_WRLCK, wait)) return nullptr;
  holder = header;
  return header;
}

// A blocking wait for a lock cannot be given a limit, so this one asks again, less often the longer it
// waits, as the record files do while another process has them busy.
std::shared_ptr<Descriptor> TakeWriteLockWithin(const Lib_Descr& descr, std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  std::chrono::milliseconds pause(1);
  for (;;) {
    if (auto lock = TakeWriteLock(descr, Wait::kNo)) return lock;
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return nullptr;
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(100));
  }
}

}  // namespace

WriteLock::WriteLock(const Lib_Descr& descr)
    : lock_(TakeWriteLock(Lib_Descr::At(descr.directory + descr.name), Wait::kYes)) {}

std::optional<WriteLock> WriteLock::Within(const Lib_Descr& descr, std::chrono::milliseconds limit) {
  auto lock = TakeWriteLockWithin(Lib_Descr::At(descr.directory + descr.name), limit);
  if (!lock) return std::nullopt;
  return WriteLock(std::move(lock));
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
  if (!Lock(entered->lock_, kUseByte, F_RDLCK, Wait::kNo)) {
    if (!may_wait) return Status::Locked;
    Lock(entered->lock_, kUseByte, F_RDLCK, Wait::kYes);
    descr.layout = Lib_Layout_Test(descr);
  }
  if (IsSwapMarked(descr)) {
    if (!may_wait) return Status::Locked;
    const WriteLock lock(descr);
    LM_TRY(FinishSwap(descr));
  }
  descr.use = use = std::move(entered);
  return Status::Ok;
}

Status LibraryUse::Claim(Lib_Descr& descr, std::shared_ptr<LibraryUse>& claim) {
  descr.layout = Lib_Layout_Test(descr);
  auto claimed = std::make_shared<LibraryUse>();
  claimed->write_lock_ = TakeWriteLock(descr, Wait::kNo);
  claimed->lock_ = OpenHeader(descr, O_RDWR);
  if (!claimed->write_lock_ || IsInUse(descr) || !Lock(claimed->lock_, kUseByte, F_WRLCK, Wait::kNo)) {
    Lm_Message(Kind::kError, Status::Locked, Btrv_Status_Text(Status::Locked) + " - " + descr.path);
    return Status::Locked;
  }
  LM_TRY(FinishSwap(descr));
  descr.use = claim = std::move(claimed);
  return Status::Ok;
}

}  // namespace pexin::library
