// The switches of the process, and the settings behind them (see docs/settings.md).
#pragma once

#include <atomic>
#include <string>
#include <utility>

#include "platform/scope_exit.h"

namespace pexin::library {

struct ModeSwitches {
  bool trace = true;        // until the first B_BTRVINIT has read the settings
  bool superuser = false;   // every library counts as writable
  bool show_errors = true;  // of the record manager and of opening a header; off while the list is loaded
  bool first_init_pending = true;
  std::atomic<bool> busy = false;  // a record call is under way
};

ModeSwitches& Modes();

// Turns `show_errors` off for the life of the result.
[[nodiscard]] inline auto HideRecordErrors() {
  return platform::ScopeExit(
      [shown = std::exchange(Modes().show_errors, false)] { Modes().show_errors = shown; });
}

inline constexpr char kServiceSection[] = "SU";

std::string ProductIniPath();

// These four are never logged.
std::string OwnerName();
std::string ServiceCode();
std::string SuperuserSwitchName();
std::string TraceSwitchName();

}  // namespace pexin::library
