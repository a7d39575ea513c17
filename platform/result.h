// How operations on files and programs fail.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace pexin::platform {

// The numbers are those of the DOS run time; statuses and log lines carry them. An error that has no name
// here keeps the system's number, which is the run time's as well for the common ones (5 for an I/O error).
enum class Error : int16_t {
  kNone = 0,
  kNotFound = 2,
  kNotExecutable = 8,
  kBadHandle = 9,
  kNoMemory = 12,
  kAccessDenied = 13,
  kExists = 17,
  kOtherDevice = 18,
  kInvalid = 22,
  kTooManyFiles = 24,
  kDiskFull = 28,
};

Error ErrorFromErrno(int error_number);
// The system's own text for an error without a name here.
std::string_view ErrorText(Error error);

// A value, or the reason why there is none. Reading the value of a failure throws.
template <typename T = void>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Error error) : error_(error) {}

  explicit operator bool() const { return value_.has_value(); }
  Error error() const { return error_; }

  T& operator*() & { return value_.value(); }
  const T& operator*() const& { return value_.value(); }
  T operator*() && { return std::move(value_).value(); }
  T* operator->() { return &value_.value(); }
  const T* operator->() const { return &value_.value(); }
  T value_or(T other) const& { return value_.value_or(std::move(other)); }
  T value_or(T other) && { return std::move(value_).value_or(std::move(other)); }

 private:
  std::optional<T> value_;
  Error error_ = Error::kNone;
};

// Success (`return {};`), or the reason for the failure.
template <>
class Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(error) {}

  explicit operator bool() const { return error_ == Error::kNone; }
  Error error() const { return error_; }

 private:
  Error error_ = Error::kNone;
};

}  // namespace pexin::platform
