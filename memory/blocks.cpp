/*
 * Wraps the C heap in calls that take 32-bit sizes and answer a size of zero with null.
 */
#include <cstdlib>
#include <limits>

#include "shared/memory.h"

extern "C" {

int16_t WEP(int16_t /*exit_code*/) { return 1; }

void* ALLOC_MEM(uint32_t size) { return size == 0 ? nullptr : std::malloc(size); }

void* CALLOC_MEM(uint32_t count, uint32_t size) {
  // Dividing avoids the overflow it tests for: with 0x10000 twice, the quotient 0xFFFF is below
  // size, so the result is null.
  if (count == 0 || size == 0 || std::numeric_limits<uint32_t>::max() / count < size) return nullptr;
  return std::calloc(count, size);
}

void* REALLOC_MEM(void* block, uint32_t size) {
  // Handled here because what realloc does at size zero varies between C libraries.
  if (size == 0) {
    FREE_MEM(block);
    return nullptr;
  }
  return std::realloc(block, size);
}

int16_t FREE_MEM(void* block) {
  std::free(block);
  return 0;
}

}  // extern "C"
