// Type-safe printf-style formatting.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace pexin::platform {
namespace internal {

using FormatArgument = std::variant<char, int32_t, uint32_t, int64_t, uint64_t, double, std::string_view>;

template <typename T>
FormatArgument ToFormatArgument(const T& value) {
  if constexpr (std::is_enum_v<T>) {
    return ToFormatArgument(+static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_same_v<T, char>) {
    return value;
  } else if constexpr (std::is_integral_v<T>) {
    using Signed = std::conditional_t<sizeof(T) <= sizeof(int32_t), int32_t, int64_t>;
    return static_cast<std::conditional_t<std::is_signed_v<T>, Signed, std::make_unsigned_t<Signed>>>(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<double>(value);
  } else if constexpr (std::is_pointer_v<T>) {
    return std::string_view(value ? value : "(null)");
  } else {
    return std::string_view(value);
  }
}

std::string FormatArguments(std::string_view format, std::initializer_list<FormatArgument> arguments);

}  // namespace internal

// Takes integers, enumerations (as their numbers), floating-point numbers and texts of any kind. Arguments
// beyond the format's are ignored; a missing or ill-typed one throws.
template <typename... Arguments>
std::string Format(std::string_view format, const Arguments&... arguments) {
  return internal::FormatArguments(format, {internal::ToFormatArgument(arguments)...});
}

}  // namespace pexin::platform
