// libmspack works on named files through a table of operations. Ours has one file to read and one to write,
// both in memory.

#include "library/formats/compressed_file.h"

#include <mspack.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace pexin::library {
namespace {

struct MemoryFiles : mspack_system {
  platform::ByteSpan input;
  size_t position = 0;
  platform::Bytes output;
};

// Either file is the whole object.
MemoryFiles& Files(mspack_file* file) { return *reinterpret_cast<MemoryFiles*>(file); }

mspack_file* Open(mspack_system* system, const char*, int) {
  return reinterpret_cast<mspack_file*>(static_cast<MemoryFiles*>(system));
}

int Read(mspack_file* file, void* buffer, int size) {
  MemoryFiles& files = Files(file);
  const size_t count = std::min(static_cast<size_t>(size), files.input.size() - files.position);
  std::ranges::copy(files.input.subspan(files.position, count), static_cast<uint8_t*>(buffer));
  files.position += count;
  return static_cast<int>(count);
}

int Write(mspack_file* file, void* buffer, int size) {
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  platform::Bytes& output = Files(file).output;
  output.insert(output.end(), bytes, bytes + size);
  return size;
}

int Seek(mspack_file* file, off_t offset, int origin) {
  MemoryFiles& files = Files(file);
  if (origin != MSPACK_SYS_SEEK_START || offset < 0 || offset > std::ssize(files.input)) return -1;
  files.position = static_cast<size_t>(offset);
  return 0;
}

void IgnoreMessage(mspack_file*, const char*, ...) {}

constexpr mspack_system kOperations = {
    .open = Open,
    .close = [](mspack_file*) {},
    .read = Read,
    .write = Write,
    .seek = Seek,
    .tell = [](mspack_file* file) { return static_cast<off_t>(Files(file).position); },
    .message = IgnoreMessage,
    .alloc = [](mspack_system*, size_t size) { return std::malloc(size); },
    .free = [](void* block) { std::free(block); },
    .copy = [](void* from, void* to, size_t size) { std::memcpy(to, from, size); },
    .null_ptr = nullptr};

}  // namespace

std::optional<platform::Bytes> ExpandCompressedFile(platform::ByteSpan file) {
  MemoryFiles files{kOperations, file, 0, {}};
  const std::unique_ptr<msszdd_decompressor, decltype(&mspack_destroy_szdd_decompressor)> decompressor(
      mspack_create_szdd_decompressor(&files), mspack_destroy_szdd_decompressor);
  if (!decompressor || decompressor->decompress(decompressor.get(), "", "") != MSPACK_ERR_OK)
    return std::nullopt;
  return std::move(files.output);
}

}  // namespace pexin::library
