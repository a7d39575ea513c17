// The windows behind the Qt interface. All require EnsureApplication().
#pragma once

#include "platform/user_interface.h"

namespace pexin::platform::ui {

Answer RunMessageBox(const MessageBoxRequest& request);
std::optional<FileChoice> RunFileDialog(const FileRequest& request);
std::unique_ptr<ProgressView> OpenProgressView(const ProgressRequest& request);

}  // namespace pexin::platform::ui
