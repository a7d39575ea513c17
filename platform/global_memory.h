// Blocks of memory that are known by a 16-bit handle, for records that have no room for a pointer.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "platform/bytes.h"

namespace pexin::platform {

// 0 is no block.
using GlobalHandle = uint16_t;

// A new block that holds these bytes; 0 when every handle is taken.
GlobalHandle AllocateGlobal(Bytes bytes);
// Valid until the block is freed; empty for a handle that names no block.
std::span<uint8_t> GlobalBytes(GlobalHandle handle);
// False for a handle that names no block.
bool FreeGlobal(GlobalHandle handle);

// Owns a handle.
class GlobalBlock {
 public:
  explicit GlobalBlock(GlobalHandle handle = 0) : handle_(handle) {}
  GlobalBlock(GlobalBlock&& other) noexcept : handle_(other.Release()) {}
  GlobalBlock& operator=(GlobalBlock other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~GlobalBlock() { FreeGlobal(handle_); }

  explicit operator bool() const { return handle_ != 0; }
  GlobalHandle handle() const { return handle_; }
  std::span<uint8_t> bytes() const { return GlobalBytes(handle_); }
  GlobalHandle Release() { return std::exchange(handle_, 0); }

 private:
  GlobalHandle handle_;
};

}  // namespace pexin::platform
