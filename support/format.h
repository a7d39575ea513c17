// Formatting of short texts for people.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/format.h"

namespace pexin::support {

inline constexpr size_t kMaxFormattedLength = 2047;

// Cuts a longer result; what must stay whole (commands, paths) uses platform::Format.
template <typename... Arguments>
std::string FormatString(std::string_view format, const Arguments&... arguments) {
  return platform::Format(format, arguments...).substr(0, kMaxFormattedLength);
}

inline std::string FormatInt(int32_t value) { return std::to_string(value); }
inline std::string FormatLong(int64_t value) { return std::to_string(value); }

}  // namespace pexin::support
