// What the object exports do with their callers' pointers.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

#include "library/core/status.h"
#include "platform/bytes.h"

namespace pexin::library {

// Writes an output unless it is null.
template <typename T>
void Give(T* out, std::type_identity_t<T> value) {
  if (out) *out = value;
}

// Copies to a buffer whose size the caller has learnt from the library manager.
void CopyOut(platform::ByteSpan bytes, void* buffer);

// Copies to a new block that the caller frees. No bytes are no block.
Status HandOut(platform::ByteSpan bytes, void*& block);

inline platform::ByteSpan CallerBytes(const void* data, size_t size) {
  return {static_cast<const uint8_t*>(data), size};
}

// Fills a field of kLmNameSize bytes with the name and zeros.
void PutName(std::string_view name, char* field);

// Turns a caller's text to upper case. Null is accepted.
void UpperInPlace(char* text);
void UpperInPlace(std::span<char> field);

// A name with more than 24 characters is only traced by most calls, and refused by some with BadParameter.
void TraceLongName(const char* name);
Status RefuseLongName(const char* name);
Status RefuseLongName(std::string_view name);

}  // namespace pexin::library
