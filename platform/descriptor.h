/*
 * Gives a file descriptor a single owner: a move hands the number over and leaves -1 behind, which
 * counts as none.
 */
#pragma once

#include <utility>

namespace pexin::platform {

// Owns a file descriptor of the host.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  Descriptor(Descriptor&& other) noexcept : descriptor_(other.Release()) {}
  // Taken by value, so after the swap the old descriptor belongs to the parameter and goes with
  // it.
  Descriptor& operator=(Descriptor other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    return *this;
  }
  ~Descriptor();

  bool valid() const { return descriptor_ >= 0; }
  int get() const { return descriptor_; }
  int Release() { return std::exchange(descriptor_, -1); }

 private:
  int descriptor_ = -1;
};

}  // namespace pexin::platform
