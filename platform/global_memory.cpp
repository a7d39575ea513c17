#include "platform/global_memory.h"

#include <limits>
#include <mutex>
#include <unordered_map>

namespace pexin::platform {
namespace {

struct Blocks {
  std::mutex mutex;
  std::unordered_map<GlobalHandle, Bytes> by_handle;
  GlobalHandle last = 0;
};

Blocks& TheBlocks() {
  static Blocks& blocks = *new Blocks;  // Never destroyed: a static GlobalBlock may outlive it.
  return blocks;
}

}  // namespace

GlobalHandle AllocateGlobal(Bytes bytes) {
  Blocks& blocks = TheBlocks();
  const std::lock_guard lock(blocks.mutex);
  if (blocks.by_handle.size() == std::numeric_limits<GlobalHandle>::max()) return 0;
  // Handles go round, so that a stale one names nothing for as long as possible.
  do {
    ++blocks.last;
  } while (blocks.last == 0 || blocks.by_handle.contains(blocks.last));

  blocks.by_handle.emplace(blocks.last, std::move(bytes));
  return blocks.last;
}

std::span<uint8_t> GlobalBytes(GlobalHandle handle) {
  Blocks& blocks = TheBlocks();
  const std::lock_guard lock(blocks.mutex);
  const auto block = blocks.by_handle.find(handle);
  return block == blocks.by_handle.end() ? std::span<uint8_t>() : block->second;
}

bool FreeGlobal(GlobalHandle handle) {
  Blocks& blocks = TheBlocks();
  const std::lock_guard lock(blocks.mutex);
  return blocks.by_handle.erase(handle) != 0;
}

}  // namespace pexin::platform
