/*
 * Offers file operations to C callers, who name an open file by a small number and learn of
 * failure from the returned one. Open puts each file into open_files, which keeps it until
 * BLOBKEEP_CLOSE takes it out. Seeking, reading and writing share OnFile, which finds the file by
 * its handle and turns a missing result into -1.
 */
#include "shared/blobkeep.h"

#include <algorithm>
#include <limits>
#include <map>

#include "platform/export_guard.h"
#include "platform/file.h"
#include "platform/text.h"

namespace pexin::blobkeep {
namespace {

using platform::Access;
using platform::Creation;
using platform::File;
using platform::Guard;
using platform::Origin;
using platform::TextOf;

// By the numbers that callers pass.
constexpr Creation kModes[] = {Creation::kOpenExisting, Creation::kCreateOrEmpty, Creation::kCreateNew};
// Callers pass the index, so the order is part of the interface: 0 is the start, 1 the current
// position, 2 the end.
constexpr Origin kOrigins[] = {Origin::kStart, Origin::kCurrent, Origin::kEnd};

std::map<int16_t, File> open_files;

// Gives the new handle, or -1 for an unknown mode or a file that cannot be opened.
int16_t Open(std::string_view path, int16_t mode) {
  if (mode < 0 || mode >= std::ssize(kModes)) return -1;
  // An existing file that cannot be written is still opened, for reading alone. The creating modes
  // have to write, so they get no such way out.
  const bool read_only = mode == kOpenExisting && !platform::IsWritable(path);
  auto file = File::Open(path, read_only ? Access::kRead : Access::kReadWrite, kModes[mode]);
  if (!file) return -1;
  const int16_t handle = file->handle();
  // Assignment replaces an entry left under the same number, where emplace would keep the old one.
  open_files[handle] = std::move(*file);
  return handle;
}

// The operation's number; -1 when it fails or the handle is not open.
template <typename Operation>
int32_t OnFile(int16_t handle, Operation operation) {
  return Guard<int32_t>(-1, [&]() -> int32_t {
    auto file = File::FromHandle(handle);
    if (!file) return -1;
    const auto number = operation(*file);
    return number ? static_cast<int32_t>(*number) : -1;
  });
}

}  // namespace

extern "C" {

int16_t BLOBKEEP_DIRECTORY_EXISTS(const char* path) {
  return Guard<int16_t>(0, [&] { return platform::DirectoryExists(TextOf(path)); });
}

int16_t BLOBKEEP_FILE_EXISTS(const char* path) {
  return Guard<int16_t>(0, [&] { return platform::FileExists(TextOf(path)); });
}

int32_t BLOBKEEP_FILE_SIZE(const char* path) {
  return Guard<int32_t>(0, [&] {
    // A size beyond the result's range stops at 2147483647, so a file of 3 GB does not come out
    // negative.
    return std::min<int64_t>(platform::StatusOf(TextOf(path)).value_or({}).size,
                             std::numeric_limits<int32_t>::max());
  });
}

// The destination comes first here, while platform::CopyFile takes the source first.
int16_t BLOBKEEP_COPY(const char* copy, const char* existing) {
  return Guard<int16_t>(
      0, [&] { return static_cast<bool>(platform::CopyFile(TextOf(existing), TextOf(copy))); });
}

int16_t BLOBKEEP_OPEN(const char* path, int16_t /*sharing*/, int16_t mode, int16_t /*unused*/) {
  return Guard<int16_t>(-1, [&] { return Open(TextOf(path), mode); });
}

int16_t BLOBKEEP_CLOSE(int16_t file) {
  // The entry leaves the map before it is closed, so the handle is gone even if Close fails. An
  // unknown handle gives 0.
  auto entry = open_files.extract(file);
  return entry && entry.mapped().Close();
}

int32_t BLOBKEEP_SEEK(int16_t file, int32_t offset, int16_t origin) {
  if (origin < 0 || origin >= std::ssize(kOrigins)) return -1;
  return OnFile(file, [&](File& opened) { return opened.Seek(offset, kOrigins[origin]); });
}

int32_t BLOBKEEP_READ(int16_t file, void* buffer, int32_t count) {
  // A negative count would become a huge size in the span.
  if (!buffer || count < 0) return -1;
  const std::span bytes(static_cast<uint8_t*>(buffer), count);
  return OnFile(file, [&](File& opened) { return opened.Read(bytes); });
}

int32_t BLOBKEEP_WRITE(int16_t file, const void* buffer, int32_t count) {
  if (!buffer || count < 0) return -1;
  const std::span bytes(static_cast<const uint8_t*>(buffer), count);
  // Write tells only whether it succeeded, so success is reported as the full count.
  return OnFile(file,
                [&](File& opened) { return opened.Write(bytes) ? std::optional(count) : std::nullopt; });
}

}  // extern "C"

}  // namespace pexin::blobkeep
