#include "memory/page.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace pexin::memory {

static_assert(sizeof(Page) <= Page::kAlignment);

Page::Page() {
  words_[0] = kSentinel;
  largest_free = kCapacity;
}

Page* Page::Create() {
  void* storage = nullptr;
  if (posix_memalign(&storage, kAlignment, sizeof(Page)) != 0) return nullptr;
  return new (storage) Page;
}

Page* Page::Of(void* element) {
  const size_t offset = reinterpret_cast<uintptr_t>(element) % kAlignment;
  return reinterpret_cast<Page*>(static_cast<std::byte*>(element) - offset);
}

void* Page::Allocate(uint16_t size) {
  const uint16_t wanted = (size + 1) / 2;
  uint16_t header = rover_;
  while (!IsFree(header) || PayloadWords(header) < wanted) header = Next(header);

  const uint16_t end = header + 1 + wanted;
  if (end != Next(header)) words_[end] = Next(header);  // the rest stays free, even with no payload
  words_[header] = end | kInUse;
  rover_ = end;
  UpdateLargestFree();
  return &words_[header + 1];
}

void Page::Free(void* element) {
  const auto header = static_cast<uint16_t>(static_cast<uint16_t*>(element) - words_.data() - 1);
  const uint16_t following = Next(header);
  words_[header] = IsFree(following) ? Next(following) : following;
  rover_ = header;

  if (header != 0) {
    const uint16_t preceding = Previous(header);
    if (IsFree(preceding)) {
      words_[preceding] = Next(header);
      rover_ = preceding;
    }
  }
  UpdateLargestFree();
}

uint16_t Page::Previous(uint16_t header) const {
  uint16_t candidate = 0;
  while (Next(candidate) != header) candidate = Next(candidate);
  return candidate;
}

void Page::UpdateLargestFree() {
  uint16_t largest = 0;
  for (uint16_t header = 0; header != kSentinel; header = Next(header)) {
    if (IsFree(header)) largest = std::max(largest, PayloadWords(header));
  }
  largest_free = largest * sizeof(uint16_t);
}

}  // namespace pexin::memory
