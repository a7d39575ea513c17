#include "platform/user_interface.h"

#include <dlfcn.h>

#include "platform/module.h"
#include "platform/system.h"
#include "platform/text.h"

namespace pexin::platform {
namespace {

UserInterface* installed_interface = nullptr;

// Qt ends the process when it cannot reach the display, so we try first, through the library that it would
// use.
bool CanReachXDisplay() {
  if (EnvironmentVariable("DISPLAY").value_or("").empty()) return false;
  void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (!xcb) return false;
  const auto connect = reinterpret_cast<void* (*)(const char*, int*)>(dlsym(xcb, "xcb_connect"));
  const auto has_error = reinterpret_cast<int (*)(void*)>(dlsym(xcb, "xcb_connection_has_error"));
  const auto disconnect = reinterpret_cast<void (*)(void*)>(dlsym(xcb, "xcb_disconnect"));
  if (!connect || !has_error || !disconnect) return false;

  void* connection = connect(nullptr, nullptr);
  const bool reached = has_error(connection) == 0;
  disconnect(connection);
  return reached;
}

UserInterface* DefaultInterface() {
  if (const std::optional<Module> qt = HasDisplay() ? Module::Load(kQtInterfaceModule) : std::nullopt) {
    if (const auto entry = qt->Find<decltype(PexinQtUserInterface)>("PexinQtUserInterface")) return entry();
  }
  return new ConsoleInterface;
}

}  // namespace

Answer SafeAnswer(Buttons buttons) {
  if (buttons == Buttons::kOk) return Answer::kOk;
  return buttons == Buttons::kYesNo ? Answer::kNo : Answer::kCancel;
}

std::vector<FileFilter> ParseFileFilters(std::string_view text) {
  const std::vector<std::string_view> fields = Split(text, '|');
  std::vector<FileFilter> filters;
  for (size_t i = 0; i + 1 < fields.size() && !fields[i].empty(); i += 2) {
    filters.push_back({std::string(fields[i]), std::string(fields[i + 1])});
  }
  return filters;
}

UserInterface& User() {
  if (installed_interface) return *installed_interface;
  static UserInterface& default_interface = *DefaultInterface();
  return default_interface;
}

ScopedUserInterface::ScopedUserInterface(UserInterface& user)
    : previous_(std::exchange(installed_interface, &user)) {}

ScopedUserInterface::~ScopedUserInterface() { installed_interface = previous_; }

bool HasDisplay() {
  const std::string qt_platform = EnvironmentVariable("QT_QPA_PLATFORM").value_or("");
  return (!qt_platform.empty() && qt_platform != "xcb") || CanReachXDisplay();
}

}  // namespace pexin::platform
