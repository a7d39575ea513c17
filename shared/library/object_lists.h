// Walking and listing the objects of libraries.
#pragma once

#include <span>

#include "shared/library/records.h"

// The orders of LM_GET_FIRST_OBJ.
inline constexpr int16_t kLmStoredOrder = 0;
inline constexpr int16_t kLmNameOrder = 1;

// The filters of LM_LIST_OBJECTS; each applies the name pattern too.
inline constexpr int16_t kLmAnyAttribute = 0;
inline constexpr int16_t kLmAttributeBits = 1;  // a bit in common, or both 0
inline constexpr int16_t kLmAttributeEqual = 2;

extern "C" {

// Walk a library; the walk has ended when the status is 0 and the whole record is zero. The caller sets
// `info->comment` to null or to a buffer of kLmCommentSize bytes. Any other read of the library moves the
// walk.
LM_STATUS LM_GET_FIRST_OBJ(int16_t library_id, LM_OBJ_INFO* info, int16_t order);
LM_STATUS LM_GET_NEXT_OBJ(int16_t library_id, LM_OBJ_INFO* info);

// Describes one object. `info->comment` becomes null.
LM_STATUS LM_GET_OBJ_INFO(int16_t library_id, int32_t key, LM_OBJ_INFO* info);

// Hands out an LM_OBJ_INFO for every object, in name order; null for an empty library. Each `comment` that is
// not null is a block of its own, which the caller frees too.
LM_STATUS LM_GET_OBJ_LIST(int16_t library_id, LM_LIST_BLOCK** list);

// Hands out an LM_OBJ_LIST_ENTRY for every matching object of one library or, for *library_id 0, of each of
// the project's; null when nothing matches. A null or empty pattern matches every name.
LM_STATUS LM_LIST_OBJECTS(const int16_t* library_id, const char* pattern, int32_t attribute, int16_t filter,
                          LM_LIST_BLOCK** list);

// Hands out an LM_ALL_OBJ_ENTRY for every distinct name in the project's libraries; the list is never null.
LM_STATUS LM_LIST_ALL_OBJECTS(LM_LIST_BLOCK** list);

}  // extern "C"

// The entries of one block of a list. `Entry` is the record that the listing call names.
template <typename Entry>
std::span<Entry> LmEntries(LM_LIST_BLOCK* block) {
  static_assert(alignof(Entry) == 1);
  return {reinterpret_cast<Entry*>(block + 1), static_cast<size_t>(block->count)};
}
