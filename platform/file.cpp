/*
 * Opens, reads, writes and positions regular files through host descriptors whose numbers also
 * serve as handles. Opening first brings the number into the handle's range, then checks the
 * file's kind and write bits, and only then empties it if asked. In text mode, what is read passes
 * through TranslateRead, which shrinks it in place and may move the file position, and Write
 * expands line feeds beforehand. Binary mode passes the bytes on as they are.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <unistd.h>

#include <limits>

#include "platform/internal/host_file.h"
#include "platform/path.h"
#include "platform/text.h"

namespace pexin::platform {
namespace {

using internal::Check;
using internal::LastError;

constexpr uint8_t kEndOfText = 0x1A;
// Handles stay clear of the standard streams: to many callers 0 means failure.
constexpr int kFirstHandle = 3;

// O_TRUNC is not among the flags, since it would empty a read-only file for root before Open could
// refuse it.
int OpenFlags(Access access, Creation creation) {
  // O_NONBLOCK means nothing for a regular file, but keeps the opening of a pipe from waiting.
  int flags = O_CLOEXEC | O_NONBLOCK;
  if (access == Access::kWrite) flags |= O_WRONLY;
  if (access == Access::kReadWrite) flags |= O_RDWR;
  if (access == Access::kAppend) flags |= O_WRONLY | O_APPEND;
  if (creation != Creation::kOpenExisting) flags |= O_CREAT;
  if (creation == Creation::kCreateNew) flags |= O_EXCL;
  return flags;
}

// Makes the number fit a FileHandle. A descriptor from 0 to 2 is replaced by a duplicate from 3
// up, and one above 32767 is refused because it would not fit into 16 bits.
Result<Descriptor> AsHandle(Descriptor descriptor) {
  if (descriptor.valid() && descriptor.get() < kFirstHandle) {
    descriptor = Descriptor(fcntl(descriptor.get(), F_DUPFD_CLOEXEC, kFirstHandle));
  }
  if (!descriptor.valid()) return LastError();
  if (descriptor.get() > std::numeric_limits<FileHandle>::max()) return Error::kTooManyFiles;
  return descriptor;
}

}  // namespace

File::File(Descriptor descriptor, Mode mode) : descriptor_(std::move(descriptor)), mode_(mode) {}

Result<File> File::Open(std::string_view path, Access access, Creation creation, Mode mode) {
  const Result<std::string> host_path = ToHostPath(path);
  if (!host_path) return host_path.error();
  Result<Descriptor> descriptor =
      AsHandle(Descriptor(open(host_path->c_str(), OpenFlags(access, creation), DEFFILEMODE)));
  if (!descriptor) return descriptor.error();

  struct stat status = {};
  // Asks about the open descriptor and not the path, so that the file checked is the one opened
  // even if the name has changed hands meanwhile.
  if (fstat(descriptor->get(), &status) != 0) return LastError();
  if (!S_ISREG(status.st_mode) || (access != Access::kRead && internal::IsReadOnly(status))) {
    return Error::kAccessDenied;
  }
  // Emptied only now that it is known not to be read-only.
  if (creation == Creation::kCreateOrEmpty && ftruncate(descriptor->get(), 0) != 0) return LastError();
  return File(std::move(*descriptor), mode);
}

Result<File> File::FromHandle(FileHandle handle) {
  if (handle < kFirstHandle) return Error::kBadHandle;
  // The duplicate has a number of its own, so closing this File leaves the owner's handle open,
  // and handle() differs from the one given.
  Result<Descriptor> descriptor = AsHandle(Descriptor(fcntl(handle, F_DUPFD_CLOEXEC, kFirstHandle)));
  if (!descriptor) return descriptor.error();
  return File(std::move(*descriptor), Mode::kBinary);
}

// Translation shortens text, so one read may not fill the buffer: with room for 4, "a\r\nb"
// becomes 3 bytes and the next round asks for 1 more. A round that yields nothing has met the end
// of the file or the end mark.
Result<size_t> File::Read(std::span<uint8_t> buffer) {
  if (mode_ == Mode::kBinary) return internal::ReadFully(descriptor_.get(), buffer);
  size_t done = 0;
  while (done < buffer.size()) {
    Result<size_t> count = internal::ReadFully(descriptor_.get(), buffer.subspan(done));
    if (count) count = TranslateRead(buffer.subspan(done, *count));
    if (!count) return count;
    if (*count == 0) break;
    done += *count;
  }
  return done;
}

Result<Bytes> File::ReadRest() {
  Result<Bytes> bytes = internal::ReadToEnd(descriptor_.get());
  if (!bytes || mode_ == Mode::kBinary) return bytes;
  const Result<size_t> count = TranslateRead(*bytes);
  if (!count) return count.error();
  bytes->resize(*count);
  return bytes;
}

// Turns the bytes just read into text, in place, and gives the text's length.
Result<size_t> File::TranslateRead(std::span<uint8_t> bytes) {
  // The text never gets ahead of i, so no byte is overwritten before it has been looked at.
  size_t length = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // With 10 bytes read and the mark at index 4, the position goes back by 6, onto the mark.
    if (bytes[i] == kEndOfText) {
      // Stay before the mark, so that every later read ends there too.
      const Result<int64_t> moved = Seek(-static_cast<int64_t>(bytes.size() - i), Origin::kCurrent);
      return moved ? Result<size_t>(length) : moved.error();
    }
    const bool before_line_feed = i + 1 < bytes.size() && bytes[i + 1] == '\n';
    if (bytes[i] != '\r' || !before_line_feed) bytes[length++] = bytes[i];
  }
  // This CR may be half of a pair that the end of the buffer cut in two, so one more byte is read.
  // A line feed takes the CR's place; another byte is given back by the seek. At the end of the
  // file the count is 0 and the seek moves nothing.
  if (length > 0 && bytes[length - 1] == '\r') {
    uint8_t next = 0;
    const Result<size_t> count = internal::ReadFully(descriptor_.get(), {&next, 1});
    if (!count) return count;
    if (next == '\n') {
      bytes[length - 1] = next;
    } else {
      Seek(-static_cast<int64_t>(*count), Origin::kCurrent);
    }
  }
  return length;
}

Result<> File::Write(ByteSpan bytes) {
  if (mode_ == Mode::kBinary) return internal::WriteFully(descriptor_.get(), bytes);
  return internal::WriteFully(descriptor_.get(), AsBytes(ReplaceAll(AsText(bytes), "\n", "\r\n")));
}

Result<int64_t> File::Seek(int64_t offset, Origin origin) {
  const int whence = origin == Origin::kStart ? SEEK_SET : origin == Origin::kCurrent ? SEEK_CUR : SEEK_END;
  const int64_t position = lseek(descriptor_.get(), offset, whence);
  if (position < 0) return LastError();
  return position;
}

Result<int64_t> File::Size() const {
  struct stat status = {};
  if (fstat(descriptor_.get(), &status) != 0) return LastError();
  return status.st_size;
}

// The position stays where it is, even when the file now ends before it.
Result<> File::Resize(int64_t size) { return Check(ftruncate(descriptor_.get(), size)); }

Result<> File::Sync() { return Check(fsync(descriptor_.get())); }

// Released first, so that the File no longer holds the number even when close fails, and does not
// close it again.
Result<> File::Close() { return Check(close(descriptor_.Release())); }

}  // namespace pexin::platform
