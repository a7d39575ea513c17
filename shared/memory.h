// MEM_ZQS: memory blocks that may cross library boundaries, and pools of small elements.
//
// Whoever receives a block owns it and frees it with FREE_MEM, whichever library allocated it.
// Nothing here takes a lock: a pool is used by one caller at a time. The loader's exit entry
// `int16_t WEP(int16_t exit_code)` is exported without a declaration here; it does nothing and answers 1.
#pragma once

#include <cstdint>
#include <memory>

extern "C" {

// A new block with undefined contents. Null for size 0 or when memory is short.
void* ALLOC_MEM(uint32_t size);

// A new block of count * size zero bytes. Null when either is 0, when the product does not fit in 32 bits
// or when memory is short.
void* CALLOC_MEM(uint32_t count, uint32_t size);

// Resizes a block, which may move. A null block is allocated; size 0 frees the block and answers null.
// After a failure (null) the old block is intact and still the caller's.
void* REALLOC_MEM(void* block, uint32_t size);

// Frees a block; null is accepted. Answers 0.
int16_t FREE_MEM(void* block);

// An element pool. The handle stays the same for the pool's whole life.
struct MEM_POOL;
using MEM_HANDLE = MEM_POOL*;

// An empty pool, or null when memory is short.
MEM_HANDLE CREATE_MEM_HANDLE(int16_t unused);

// An element of at least `size` bytes with undefined contents. Null for a null pool, for size 0 and when
// memory is short. Elements are packed tightly and are ALIGNED TO TWO BYTES ONLY: keep packed records in
// them, or copy values in and out.
void* ALLOC_ELEM(MEM_HANDLE pool, uint32_t size);

// Returns an element to the pool that it came from. Does nothing when either argument is null. Answers 0.
int16_t FREE_ELEM(MEM_HANDLE pool, void* element);

// Frees a pool with all elements still in it; null is accepted. Answers 0.
int16_t DESTROY_MEM_HANDLE(MEM_HANDLE pool);

}  // extern "C"

namespace pexin::memory {

struct BlockDeleter {
  void operator()(void* block) const { FREE_MEM(block); }
};

struct PoolDeleter {
  void operator()(MEM_HANDLE pool) const { DESTROY_MEM_HANDLE(pool); }
};

// Owns a block. T must need no destructor.
template <typename T>
using UniqueBlock = std::unique_ptr<T, BlockDeleter>;

// Owns a pool.
using UniquePool = std::unique_ptr<MEM_POOL, PoolDeleter>;

}  // namespace pexin::memory
