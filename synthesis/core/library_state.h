#pragma once

#include <cstdint>
#include <string>

#include "shared/pcm_mailbox.h"
#include "synthesis/core/types.h"

namespace pexin::synthesis {

// What an export leaves behind for later calls. Everything else belongs to one run and is passed down.
struct LibraryState {
  WindowHandle CallerWindow = 0;  // Owner of the warning boxes.
  std::string CurrentSourcePath;  // Of a project: its first sheet.
  int32_t StatusSender = PCM_SENDER_HDL;
  bool FsmCompilesToVhdl = true;    // Else state machines are compiled in their ABEL form.
  bool XactAbelToolsFound = false;  // By some compile; never reset.
};

inline LibraryState& State() {
  static LibraryState state;
  return state;
}

}  // namespace pexin::synthesis
