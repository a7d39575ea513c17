// Stands in for the project manager at the other end of the mailbox (shared/pcm_mailbox.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/window.h"
#include "shared/pcm_mailbox.h"

namespace pexin::project_manager {

struct StatusLine {
  int32_t sender = 0;
  int32_t code = 0;
  std::string text;

  bool operator==(const StatusLine&) const = default;
};

// Has the project manager's window for as long as it lives. It runs the programs that it is asked to run, and
// answers when they have ended; the other requests go to the callbacks.
class ProjectManager {
 public:
  ProjectManager();
  ProjectManager(const ProjectManager&) = delete;
  ProjectManager& operator=(const ProjectManager&) = delete;

  platform::WindowHandle window() const { return window_.handle(); }

  // A key of the mailbox; empty when it is missing.
  static std::string Read(std::string_view key);

  std::function<void(const StatusLine&)> on_status;
  // Every request but status lines. Its keys can be read during the call.
  std::function<void(int32_t sender, int32_t request)> on_request;

 private:
  void Handle(const platform::Message& message);

  platform::Window window_;
};

}  // namespace pexin::project_manager
