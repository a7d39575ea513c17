/*
 * Hands out and takes back elements inside one page by rewriting its chain of header words.
 * Allocation splits a free block, freeing merges it with its neighbours, and both end by
 * recomputing largest_free, which tells callers whether a request fits.
 */
#include "memory/page.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace pexin::memory {

// Of rounds an address down to the alignment, so a page must not reach past one such unit.
static_assert(sizeof(ELEM_PAGE) <= ELEM_PAGE::kAlignment);

ELEM_PAGE::ELEM_PAGE() {
  words_[0] = kSentinel;
  largest_free = kCapacity;
}

ELEM_PAGE* ELEM_PAGE::NEW_ELEM_PAGE() {
  void* storage = nullptr;
  if (posix_memalign(&storage, kAlignment, sizeof(ELEM_PAGE)) != 0) return nullptr;
  return new (storage) ELEM_PAGE;
}

ELEM_PAGE* ELEM_PAGE::Of(void* element) {
  const size_t offset = reinterpret_cast<uintptr_t>(element) % kAlignment;
  return reinterpret_cast<ELEM_PAGE*>(static_cast<std::byte*>(element) - offset);
}

void* ELEM_PAGE::ALLOC_IN_PAGE(uint16_t size) {
  const uint16_t wanted = (size + 1) / 2;
  uint16_t header = rover_;
  while (!IsFree(header) || PayloadWords(header) < wanted) header = Next(header);

  // For 10 bytes at header 0, five words are wanted and the next header goes to index 6.
  const uint16_t end = header + 1 + wanted;
  if (end != Next(header)) words_[end] = Next(header);  // the rest stays free, even with no payload
  words_[header] = end | kInUse;
  // This may be the sentinel, which never counts as free and leads the next search back to index
  // 0.
  rover_ = end;
  UPDATE_LARGEST_FREE();
  return &words_[header + 1];
}

void ELEM_PAGE::FREE_IN_PAGE(void* element) {
  const auto header = static_cast<uint16_t>(static_cast<uint16_t*>(element) - words_.data() - 1);
  const uint16_t following = Next(header);
  // Next masks the in-use bit, so this store also marks the block free.
  words_[header] = IsFree(following) ? Next(following) : following;
  rover_ = header;

  if (header != 0) {
    const uint16_t preceding = Previous(header);
    if (IsFree(preceding)) {
      // The header's link already skips a free follower, so this one store joins all three blocks.
      words_[preceding] = Next(header);
      rover_ = preceding;
    }
  }
  UPDATE_LARGEST_FREE();
}

uint16_t ELEM_PAGE::Previous(uint16_t header) const {
  // Links run forward only, so the search has to start from the first header.
  uint16_t candidate = 0;
  while (Next(candidate) != header) candidate = Next(candidate);
  return candidate;
}

void ELEM_PAGE::UPDATE_LARGEST_FREE() {
  uint16_t largest = 0;
  for (uint16_t header = 0; header != kSentinel; header = Next(header)) {
    if (IsFree(header)) largest = std::max(largest, PayloadWords(header));
  }
  largest_free = largest * sizeof(uint16_t);
}

}  // namespace pexin::memory
