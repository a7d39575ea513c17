/*
 * Answers questions about the process and its surroundings: its name, its environment variables,
 * and the time. The settings are read from the environment on each call, so a change made through
 * SetEnvironmentVariable takes effect at the next one.
 */
#include "platform/system.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "platform/path.h"
#include "platform/text.h"

namespace pexin::platform {
namespace {

std::string& TheTaskName() {
  // The string is never destroyed, so destructors of other static objects may still ask for the
  // name. It starts as the program's name without directory or extension.
  static std::string& name = *new std::string(SplitPath(program_invocation_short_name).stem);
  return name;
}

}  // namespace

std::string TaskName() { return TheTaskName(); }

void SetTaskName(std::string_view name) { TheTaskName() = name; }

PlatformKind CurrentPlatformKind() {
  const std::string kind = EnvironmentVariable("PEXIN_PLATFORM").value_or("");
  if (EqualsNoCase(kind, "win32s")) return PlatformKind::kWin32s;
  if (EqualsNoCase(kind, "win16")) return PlatformKind::kWin16;
  return PlatformKind::kModern;
}

std::optional<std::string> EnvironmentVariable(std::string_view name) {
  // The copy supplies the terminating zero that a string_view may lack. A variable set to nothing
  // yields an empty string, not nullopt.
  const char* value = std::getenv(std::string(name).c_str());
  return value ? std::optional<std::string>(value) : std::nullopt;
}

std::chrono::milliseconds BusyWait() {
  constexpr std::chrono::milliseconds kDefault(30'000);
  const std::optional<std::string> value = EnvironmentVariable("PEXIN_BUSY_WAIT");
  if (!value) return kDefault;
  const int32_t wait = LeadingInteger(*value);
  // Zero and negative numbers fall back to 30 seconds, so waiting cannot be switched off this way.
  return wait > 0 ? std::chrono::milliseconds(wait) : kDefault;
}

void SetEnvironmentVariable(std::string_view name, std::optional<std::string_view> value) {
  if (value) {
    setenv(std::string(name).c_str(), std::string(*value).c_str(), /*replace=*/1);
  } else {
    unsetenv(std::string(name).c_str());
  }
}

int64_t NowSeconds() { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); }

LocalTime ToLocalTime(int64_t seconds) {
  const time_t time = seconds;
  tm local = {};
  if (!localtime_r(&time, &local)) return {};
  // tm counts years from 1900 and months from 0, so 100 and 0 mean January 2000.
  return {.year = local.tm_year + 1900,
          .month = local.tm_mon + 1,
          .day = local.tm_mday,
          .hour = local.tm_hour,
          .minute = local.tm_min,
          .second = local.tm_sec,
          .weekday = local.tm_wday};
}

}  // namespace pexin::platform
