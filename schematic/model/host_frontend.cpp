/*
 * Passes each Frontend call on to the host's functions, converting strings and numbers to the
 * types those take and treating a progress window as a plain int.
 */
#include "schematic/model/host_frontend.h"

#include "platform/user_interface.h"
#include "shared/interact.h"
#include "shared/project.h"

namespace pexin::schematic {

void HostFrontend::Log(LogKind kind, const std::string& text) {
  INTERACT_LOG_LINE(static_cast<int16_t>(kind), "NETDRW", "####", text.c_str());
}

void HostFrontend::ShowError(const std::string& text) {
  platform::MessageBoxRequest request;
  request.caption = "ERROR";
  request.text = text;
  platform::User().ShowMessage(request);
}

int HostFrontend::OpenProgress(const std::string& title, const std::string& text) {
  // The result is the number that ShowProgress and CloseProgress cast back to a PROGRESS_SLOT.
  return CREATE_PROGRESS_WINDOW(/*parent=*/0, title.c_str(), text.c_str(), /*has_button=*/0, nullptr,
                                /*total=*/0);
}

bool HostFrontend::ShowProgress(int window, const std::string& text, int percent) {
  const auto slot = static_cast<PROGRESS_SLOT>(window);
  SET_PROGRESS_DATA(slot, text.c_str(), static_cast<int16_t>(percent));
  // False only when the host answers 1; any other value counts as no break.
  return USER_BREAK_REQUESTED(slot) != 1;
}

void HostFrontend::CloseProgress(int window) { DESTROY_PROGRESS_WINDOW(static_cast<PROGRESS_SLOT>(window)); }

}  // namespace pexin::schematic
