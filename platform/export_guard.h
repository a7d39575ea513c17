// No exception leaves an export:
//
//   int16_t GET_THING(char* out) {
//     return platform::Guard<int16_t>(0, [&] { return ...; });
//   }
#pragma once

#include <type_traits>

namespace pexin::platform {

// Writes one line about the exception being handled to standard error.
void ReportCurrentException() noexcept;

// The body's result as a `Result`, or `on_exception`.
template <typename Result, typename Body>
Result Guard(std::type_identity_t<Result> on_exception, Body&& body) noexcept {
  try {
    return static_cast<Result>(body());
  } catch (...) {
    ReportCurrentException();
    return on_exception;
  }
}

template <typename Body>
void Guard(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
    ReportCurrentException();
  }
}

}  // namespace pexin::platform
