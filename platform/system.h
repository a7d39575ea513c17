// The running task and its surroundings.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pexin::platform {

// The name under which libraries know the calling application: the program's base name, unless the host set
// one.
std::string TaskName();
void SetTaskName(std::string_view name);

// Which generation of platform the libraries take themselves to run on. It selects the routes that exist for
// older ones.
enum class PlatformKind {
  kModern,
  kWin32s,  // 32-bit programs on a 16-bit system
  kWin16,   // no 32-bit services
};
// From the environment variable PEXIN_PLATFORM: "win32s", "win16", or anything else for the modern one.
PlatformKind CurrentPlatformKind();

std::optional<std::string> EnvironmentVariable(std::string_view name);

// How long a call waits for another process that keeps a shared file to itself, before it answers that the
// file is busy: PEXIN_BUSY_WAIT in milliseconds, else 30 seconds.
std::chrono::milliseconds BusyWait();
// No value removes the variable.
void SetEnvironmentVariable(std::string_view name, std::optional<std::string_view> value);

struct LocalTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 4;  // 0 is Sunday
};

// Since 1970.
int64_t NowSeconds();
LocalTime ToLocalTime(int64_t seconds);

}  // namespace pexin::platform
