#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pexin::memory {

// What every member of a pool's ring, a page or a large block, begins with.
struct RingMember {
  RingMember* next = nullptr;
  RingMember* previous = nullptr;
  uint16_t largest_free = 0;  // in bytes; always 0 in a large block, so that no search picks one
};

// A page of small elements: an array of 16-bit words that is a chain of blocks. Each block is a header word
// (the index of the next header, and an in-use bit) followed by its payload. The last word is a sentinel
// that links back to index 0.
class ELEM_PAGE : public RingMember {
 public:
  // Pages start at multiples of this, which is how an element finds its page.
  static constexpr size_t kAlignment = 8192;

  // An empty page, to be released with FREE_MEM; null when memory is short.
  static ELEM_PAGE* NEW_ELEM_PAGE();
  static ELEM_PAGE* Of(void* element);

  // First fit, starting where the last operation ended. Requires 0 < size <= largest_free.
  void* ALLOC_IN_PAGE(uint16_t size);
  // Frees an element of this page and joins it with its free neighbours.
  void FREE_IN_PAGE(void* element);
  bool IsEmpty() const { return largest_free == kCapacity; }

 private:
  static constexpr uint16_t kSentinel = 2041;
  static constexpr uint16_t kCapacity = (kSentinel - 1) * sizeof(uint16_t);
  static constexpr uint16_t kInUse = 0x8000;

  ELEM_PAGE();

  uint16_t Next(uint16_t header) const { return words_[header] & ~kInUse; }
  bool IsFree(uint16_t header) const { return header != kSentinel && (words_[header] & kInUse) == 0; }
  uint16_t PayloadWords(uint16_t header) const { return Next(header) - header - 1; }
  uint16_t Previous(uint16_t header) const;
  void UPDATE_LARGEST_FREE();

  uint16_t rover_ = 0;
  std::array<uint16_t, kSentinel + 1> words_{};
};

}  // namespace pexin::memory
