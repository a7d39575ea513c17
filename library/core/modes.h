// The switches of the process, and the settings behind them (see docs/settings.md).
#pragma once

#include <atomic>
#include <string>

namespace pexin::library {

struct ModeSwitches {
  bool trace = true;        // until the first B_BTRVINIT has read the settings
  bool superuser = false;   // every library counts as writable
  bool show_errors = true;  // of the record manager and of opening a header; off while the list is loaded
  bool first_init_pending = true;
  std::atomic<bool> busy = false;  // a record call is under way
};

ModeSwitches& Modes();

inline constexpr char kServiceSection[] = "SU";

std::string ProductIniPath();

// These four are never logged.
std::string OwnerName();
std::string ServiceCode();
std::string SuperuserSwitchName();
std::string TraceSwitchName();

}  // namespace pexin::library
