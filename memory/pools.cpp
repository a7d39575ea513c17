// A pool is a ring of pages, which small elements share, and of large blocks, which hold one element each.
// Searches start at the ring's head: the member that was added last, or the page that last had an element
// freed. The word before an element tells the two kinds apart.

#include <cstring>
#include <limits>
#include <new>

#include "memory/page.h"
#include "shared/memory.h"

using pexin::memory::ELEM_PAGE;
using pexin::memory::RingMember;

struct MEM_POOL {
  RingMember* head = nullptr;
};

namespace {

constexpr uint32_t kLargeElementSize = 2048;
constexpr uint32_t kLargeHeaderSize = 32;
constexpr uint16_t kLargeMarker = 0xFFFF;  // no header word of a page has this value

static_assert(sizeof(RingMember) + sizeof(kLargeMarker) <= kLargeHeaderSize);

void LINK_ELEM_BLOCK(MEM_POOL& pool, RingMember* member) {
  member->previous = pool.head ? pool.head : member;
  member->next = pool.head ? pool.head->next : member;
  member->previous->next = member;
  member->next->previous = member;
  pool.head = member;
}

void UNLINK_ELEM_BLOCK(MEM_POOL& pool, RingMember* member) {
  if (pool.head == member) pool.head = member->next == member ? nullptr : member->next;
  member->previous->next = member->next;
  member->next->previous = member->previous;
  FREE_MEM(member);
}

ELEM_PAGE* FIND_ELEM_PAGE(const MEM_POOL& pool, uint16_t size) {
  RingMember* member = pool.head;
  if (!member) return nullptr;
  do {
    if (member->largest_free >= size) return static_cast<ELEM_PAGE*>(member);
    member = member->next;
  } while (member != pool.head);
  return nullptr;
}

void* AllocateSmall(MEM_POOL& pool, uint16_t size) {
  ELEM_PAGE* page = FIND_ELEM_PAGE(pool, size);
  if (!page) {
    page = ELEM_PAGE::NEW_ELEM_PAGE();
    if (!page) return nullptr;
    LINK_ELEM_BLOCK(pool, page);
  }
  return page->ALLOC_IN_PAGE(size);
}

void* AllocateLarge(MEM_POOL& pool, uint32_t size) {
  if (size > std::numeric_limits<uint32_t>::max() - kLargeHeaderSize) return nullptr;
  void* block = ALLOC_MEM(size + kLargeHeaderSize);
  if (!block) return nullptr;
  LINK_ELEM_BLOCK(pool, new (block) RingMember);
  std::byte* element = static_cast<std::byte*>(block) + kLargeHeaderSize;
  std::memcpy(element - sizeof(kLargeMarker), &kLargeMarker, sizeof(kLargeMarker));
  return element;
}

// The large block that holds `element`, or null when it lies in a page.
RingMember* LargeBlockOf(void* element) {
  auto* bytes = static_cast<std::byte*>(element);
  if (std::memcmp(bytes - sizeof(kLargeMarker), &kLargeMarker, sizeof(kLargeMarker)) != 0) return nullptr;
  return reinterpret_cast<RingMember*>(bytes - kLargeHeaderSize);
}

void FreeSmall(MEM_POOL& pool, void* element) {
  ELEM_PAGE* page = ELEM_PAGE::Of(element);
  page->FREE_IN_PAGE(element);
  if (page->IsEmpty()) {
    UNLINK_ELEM_BLOCK(pool, page);
  } else {
    pool.head = page;
  }
}

}  // namespace

extern "C" {

MEM_HANDLE CREATE_MEM_HANDLE(int16_t /*unused*/) {
  void* cell = ALLOC_MEM(sizeof(MEM_POOL));
  return cell ? new (cell) MEM_POOL : nullptr;
}

void* ALLOC_ELEM(MEM_HANDLE pool, uint32_t size) {
  if (!pool || size == 0) return nullptr;
  if (size >= kLargeElementSize) return AllocateLarge(*pool, size);
  return AllocateSmall(*pool, static_cast<uint16_t>(size));
}

int16_t FREE_ELEM(MEM_HANDLE pool, void* element) {
  if (!pool || !element) return 0;
  if (RingMember* block = LargeBlockOf(element)) {
    UNLINK_ELEM_BLOCK(*pool, block);
  } else {
    FreeSmall(*pool, element);
  }
  return 0;
}

int16_t DESTROY_MEM_HANDLE(MEM_HANDLE pool) {
  if (!pool) return 0;
  if (pool->head) pool->head->previous->next = nullptr;
  for (RingMember* member = pool->head; member;) {
    RingMember* next = member->next;
    FREE_MEM(member);
    member = next;
  }
  return FREE_MEM(pool);
}

}  // extern "C"
