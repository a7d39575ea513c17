#include "platform/window.h"

#include <sys/stat.h>

#include "platform/format.h"
#include "platform/internal/message_port.h"
#include "platform/internal/window_directory.h"
#include "platform/text.h"

namespace pexin::platform {

using internal::MessagePort;
using internal::WindowDirectory;

namespace {

std::vector<WindowHandle> AllHandles() {
  const std::optional<WindowDirectory> directory = WindowDirectory::Open();
  return directory ? directory->Handles() : std::vector<WindowHandle>();
}

}  // namespace

std::optional<std::string> WhyNoWindow() {
  if (WindowDirectory::OpenOrCreate()) return std::nullopt;
  const std::string path = WindowDirectory::Path();
  struct stat status = {};
  if (lstat(path.c_str(), &status) != 0) return Format("the window directory %s cannot be made", path);
  return Format("the window directory %s is not private to this user", path);
}

Window::Window(const WindowInfo& info, MessageHandler handler)
    : handle_(MessagePort::Instance().Add(info, std::move(handler))) {}

Window::Window(Window&& other) noexcept : handle_(std::exchange(other.handle_, 0)) {}

Window& Window::operator=(Window other) noexcept {
  std::swap(handle_, other.handle_);
  return *this;
}

Window::~Window() {
  if (handle_ != 0) MessagePort::Instance().Remove(handle_);
}

std::optional<WindowInfo> InfoOf(WindowHandle window) {
  if (window <= 0) return std::nullopt;
  if (const auto* local = MessagePort::Instance().Find(window)) return local->info;
  const std::optional<WindowDirectory> directory = WindowDirectory::Open();
  const std::optional<internal::WindowRecord> record = directory ? directory->Read(window) : std::nullopt;
  return record ? std::optional(record->info) : std::nullopt;
}

bool IsWindow(WindowHandle window) { return InfoOf(window).has_value(); }

std::vector<WindowHandle> TopLevelWindows() {
  std::vector<WindowHandle> windows = AllHandles();
  std::erase_if(windows, [](WindowHandle window) {
    const std::optional<WindowInfo> info = InfoOf(window);
    return !info || info->parent != 0;
  });
  return windows;
}

WindowHandle FindWindow(std::string_view class_name, std::string_view title) {
  const auto matches = [](std::string_view wanted, std::string_view text) {
    return wanted.empty() || EqualsNoCase(wanted, text);
  };
  for (const WindowHandle window : AllHandles()) {
    const std::optional<WindowInfo> info = InfoOf(window);
    if (info && info->parent == 0 && matches(class_name, info->class_name) && matches(title, info->title)) {
      return window;
    }
  }
  return 0;
}

std::optional<int64_t> Send(WindowHandle window, const Message& message) {
  return MessagePort::Instance().Transmit({.window = window, .wants_answer = true, .message = message});
}

bool Post(WindowHandle window, const Message& message) {
  return MessagePort::Instance().Transmit({.window = window, .message = message}).has_value();
}

MessageId RegisterMessage(std::string_view name) {
  const std::optional<WindowDirectory> directory = WindowDirectory::OpenOrCreate();
  return directory ? directory->RegisterMessage(name) : 0;
}

bool ChangeWindow(WindowHandle window, const std::function<void(WindowInfo&)>& change) {
  MessagePort::LocalWindow* local = MessagePort::Instance().Find(window);
  if (!local) return false;
  change(local->info);
  return local->listener->directory.Republish(local->published, {local->info, local->listener->socket_name});
}

bool SetWindowTitle(WindowHandle window, std::string_view title) {
  return ChangeWindow(window, [&](WindowInfo& info) { info.title = title; });
}

WindowHandle FindControl(WindowHandle parent, int control_id) {
  for (const auto& [handle, window] : MessagePort::Instance().windows()) {
    if (parent != 0 && window.info.parent == parent && window.info.control_id == control_id) return handle;
  }
  return 0;
}

ControlState* StateOf(WindowHandle control) {
  MessagePort::LocalWindow* local = MessagePort::Instance().Find(control);
  return local ? &local->state : nullptr;
}

}  // namespace pexin::platform
