// Callers' buffers.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "platform/text.h"
#include "shared/project.h"

namespace pexin::project {

// Empty for a null buffer or a negative size.
inline std::span<char> BufferOf(char* buffer, int32_t size) {
  return {buffer, buffer && size > 0 ? static_cast<size_t>(size) : 0};
}

inline std::span<char> ClearedBuffer(char* buffer, int32_t size) {
  const std::span<char> bytes = BufferOf(buffer, size);
  std::ranges::fill(bytes, '\0');
  return bytes;
}

// False, with the buffer left alone, when there is no path or it does not fit.
inline bool FillPath(const std::optional<std::string>& path, char* out) {
  return path && platform::CopyWhole(*path, BufferOf(out, kPathSize));
}

}  // namespace pexin::project
