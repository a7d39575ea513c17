// The directory through which the processes of one user and home know each other's windows. It holds a record
// for each window, which its process keeps locked, so that the kernel withdraws the window when the process
// dies; a socket for each process that has windows; and the registered message names.
#pragma once

#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/descriptor.h"
#include "platform/window.h"

namespace pexin::platform::internal {

struct WindowRecord {
  WindowInfo info;
  std::string socket_name;
};

// A name in a directory that is removed with this object, but not with a forked child's copy of it.
class OwnedName {
 public:
  explicit OwnedName(std::string host_path) : host_path_(std::move(host_path)) {}
  OwnedName(OwnedName&& other) noexcept
      : host_path_(std::move(other.host_path_)), owner_(std::exchange(other.owner_, 0)) {}
  OwnedName& operator=(OwnedName&&) = delete;
  ~OwnedName() {
    if (owner_ == getpid()) unlink(host_path_.c_str());
  }

 private:
  std::string host_path_;
  pid_t owner_ = getpid();
};

struct PublishedWindow {
  WindowHandle handle;
  Descriptor record;
  OwnedName name;  // Last, so that the name is gone before another process can see the record unlocked.
};

class WindowDirectory {
 public:
  // That of the current home. Nothing when it is missing or not private to this user.
  static std::optional<WindowDirectory> Open();
  static std::optional<WindowDirectory> OpenOrCreate();
  // Where that of the current home lies.
  static std::string Path();

  const std::string& host_path() const { return host_path_; }

  // Under a free handle for which `acceptable` holds.
  std::optional<PublishedWindow> Publish(const WindowRecord& record,
                                         const std::function<bool(WindowHandle)>& acceptable) const;
  bool Republish(const PublishedWindow& window, const WindowRecord& record) const;

  // The name for the socket of this process, made anew on each call.
  static std::string NewSocketName();
  // Takes away what ended processes left behind: the records that no process holds any more, and the sockets
  // of processes that are gone and that no held record names.
  void RemoveLeftovers() const;

  std::optional<WindowRecord> Read(WindowHandle window) const;
  // Ascending; some may be dead.
  std::vector<WindowHandle> Handles() const;

  MessageId RegisterMessage(std::string_view name) const;

 private:
  explicit WindowDirectory(std::string host_path) : host_path_(std::move(host_path)) {}
  std::string PathOf(std::string_view name) const;
  std::string RecordPath(WindowHandle window) const;

  std::string host_path_;
};

}  // namespace pexin::platform::internal
