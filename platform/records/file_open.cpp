// Creating, opening and closing record files.
//
// An open reads only the file's header, which holds the format's mark and the owner's digest; SQLite is
// connected at the first operation. Share modes are locks of the open file description on a byte that SQLite
// does not use, because the process's POSIX locks go whenever any descriptor of the file is closed.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "platform/internal/host_file.h"
#include "platform/records/connection_cache.h"
#include "platform/records/engine.h"
#include "platform/records/file.h"

namespace pexin::records {
namespace {

constexpr off_t kShareByte = 0x40001000;

// The length is given because the sixteenth byte is a zero, at which a plain string view would
// stop.
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
// Both are big-endian fields of SQLite's header. The user version holds the owner's digest, which
// SetOwner stores.
constexpr size_t kUserVersionOffset = 60;
constexpr size_t kApplicationIdOffset = 68;
constexpr uint32_t kNoOwner = 0;

// FNV-1a, made positive and never kNoOwner. It keeps programs from using files that are not meant for them;
// the contents are not encrypted.
uint32_t Digest(std::string_view owner) {
  uint32_t hash = 2'166'136'261U;
  for (const char c : owner) hash = (hash ^ static_cast<uint8_t>(c)) * 16'777'619U;
  // The shift keeps the digest within the signed 32 bits of SQLite's user version, and 0 is raised
  // to 1 because it means that there is no owner.
  return std::max(hash >> 1, 1U);
}

Status ReadOwnerDigest(int descriptor, uint32_t& digest) {
  std::array<uint8_t, 100> header{};
  const ssize_t length = pread(descriptor, header.data(), header.size(), 0);
  if (length < 0) return FromErrno(errno);
  const auto big_endian = [&header](size_t at) {
    return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 | uint32_t{header[at + 2]} << 8 |
           header[at + 3];
  };
  if (static_cast<size_t>(length) < header.size() ||
      !std::equal(kSqliteMagic.begin(), kSqliteMagic.end(), header.begin()) ||
      big_endian(kApplicationIdOffset) != kApplicationId) {
    return Status::NotARecordFile;
  }
  digest = big_endian(kUserVersionOffset);
  return Status::Ok;
}

// Does not wait for the lock. The empty braces matter, as locks of this kind need `l_pid` to be 0.
bool SetShareLock(int descriptor, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = kShareByte;
  lock.l_len = 1;
  return fcntl(descriptor, F_OFD_SETLK, &lock) == 0;
}

// The lock comes last, so that an open refused for another reason never makes anyone else's open
// answer Locked.
Status Admit(int descriptor, Mode mode, std::string_view owner) {
  struct stat file {};
  if (fstat(descriptor, &file) != 0) return FromErrno(errno);
  if (!S_ISREG(file.st_mode)) return Status::NotARecordFile;
  // The mode bits also bind root.
  if (mode != Mode::kReadOnly && (file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return Status::NoRights;

  uint32_t digest = kNoOwner;
  if (const Status status = ReadOwnerDigest(descriptor, digest); status != Status::Ok) return status;
  if (digest != kNoOwner && digest != Digest(owner)) return Status::WrongOwner;
  // Read locks go together, so normal and read-only opens can share the file. The write lock of an
  // exclusive open goes with no other lock.
  if (SetShareLock(descriptor, mode == Mode::kExclusive ? F_WRLCK : F_RDLCK)) return Status::Ok;
  return errno == EAGAIN || errno == EACCES ? Status::Locked : FromErrno(errno);
}

Status FromError(platform::Error error) {
  // As FromErrno takes them.
  if (error == static_cast<platform::Error>(EROFS)) return Status::NoRights;
  if (error == static_cast<platform::Error>(ENAMETOOLONG) || error == static_cast<platform::Error>(ELOOP)) {
    return Status::BadFileName;
  }
  switch (error) {
    case platform::Error::kNone:
      return Status::Ok;
    case platform::Error::kNotFound:
      return Status::FileNotFound;
    case platform::Error::kExists:
      return Status::FileExists;
    case platform::Error::kAccessDenied:
      return Status::NoRights;
    case platform::Error::kTooManyFiles:
      return Status::TooManyFiles;
    case platform::Error::kDiskFull:
      return Status::DiskFull;
    default:
      return Status::IoError;
  }
}

}  // namespace

Status Create(const std::string& path, const Layout& layout) {
  if (!IsValid(layout)) return Status::BadLayout;
  // This also keeps Forget below from deleting the journal of a file that exists and may need it.
  if (access(path.c_str(), F_OK) == 0) return Status::FileExists;
  Bytes image;
  if (const Status status = Connection::EmptyImage(layout, image); status != Status::Ok) return status;
  // Must come before the new file gets its name. A journal found later could be that of a process
  // which has already opened the file.
  Forget(path);
  const auto fill = [&image](int file) { return platform::internal::WriteFully(file, image); };
  return FromError(platform::internal::WriteAtomically(path, platform::IfExists::kFail, fill).error());
}

Status File::Open(const std::string& path, Mode mode, std::string_view owner) {
  Close();
  const int access_mode = mode == Mode::kReadOnly ? O_RDONLY : O_RDWR;
  // Without O_NONBLOCK, opening a pipe for reading would wait for a writer. Admit then refuses
  // whatever is no regular file.
  descriptor_ = platform::Descriptor(open(path.c_str(), access_mode | O_NONBLOCK | O_CLOEXEC));
  if (!is_open()) return FromErrno(errno);
  path_ = path;
  mode_ = mode;
  const Status status = Admit(descriptor_.get(), mode, owner);
  if (status != Status::Ok) Close();
  return status;
}

Status File::Close() {
  if (!is_open()) return Status::NotOpen;
  platform::Descriptor descriptor = std::move(descriptor_);
  const bool was_connected = std::exchange(connection_, nullptr) != nullptr;
  cursor_.reset();
  if (struct stat file{}; fstat(descriptor.get(), &file) == 0) {
    // Only a File that was connected may note the state. Another one would mark changes made by
    // others as known, and a stale connection would be used again.
    if (was_connected) NoteFileState(path_, file);
    // The search is by file, not through this File's own connection, because a transaction begun
    // through another File of the same file counts too.
    const std::shared_ptr<Connection> connection = FindConnection(file);
    if (connection && connection->InTransaction()) {
      // The descriptor stays open until the transaction ends, so its share lock has to be given up
      // here, or the file would still count as open.
      SetShareLock(descriptor.get(), F_UNLCK);
      connection->CloseAfterTransaction(std::move(descriptor));
      return Status::Ok;
    }
  }
  // Closed by hand, since the descriptor's destructor could not report a failure.
  return close(descriptor.Release()) == 0 ? Status::Ok : Status::IoError;
}

Status File::Connect() {
  if (connection_) return Status::Ok;
  if (!is_open()) return Status::NotOpen;
  struct stat file {};
  // The state is taken from the descriptor and not from the path, so AcquireConnection can tell
  // when the path now names a different file.
  return fstat(descriptor_.get(), &file) == 0 ? AcquireConnection(path_, file, connection_)
                                              : FromErrno(errno);
}

Status File::SetOwner(std::string_view owner) {
  uint32_t digest = kNoOwner;
  Status status = ConnectForWrite();
  if (status == Status::Ok) status = ReadOwnerDigest(descriptor_.get(), digest);
  if (status != Status::Ok) return status;
  if (digest != kNoOwner) return Status::OwnerAlreadySet;
  return connection_->Execute("PRAGMA user_version = " + std::to_string(Digest(owner)));
}

}  // namespace pexin::records
