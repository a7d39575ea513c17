#include "netview/component_list.h"
#include "netview/netlist_source.h"
#include "netview/texts.h"
#include "platform/export_guard.h"
#include "platform/text.h"
#include "shared/interact.h"
#include "shared/netview.h"

namespace pexin::netview {
namespace {

void NETGLASS_REPORT(const Failure& failure) {
  const INTERACT_MSG message{interact::kSourceGeneral, interact::kBoxWarning, interact::kSeverityWarning,
                             failure.what()};
  INTERACT_SHOW_MESSAGE(&message);
}

// Looks the window up each time: the host may close it while it shows a message.
bool SetLines(platform::WindowHandle list_box, std::vector<std::string> lines) {
  platform::ControlState* list = platform::StateOf(list_box);
  if (!list) return false;
  list->items = std::move(lines);
  list->selection = -1;
  return true;
}

bool FillListBox(platform::WindowHandle list_box, const std::string& name, int16_t library_id, int32_t key,
                 bool from_file) {
  if (!SetLines(list_box, {})) return false;
  std::vector<std::string> lines;
  try {
    FILL_NET_LIST(from_file ? ReadFileNetlist(name) : ReadLibraryNetlist(name, library_id, key), lines);
  } catch (const Failure& failure) {
    SetLines(list_box, std::move(lines));
    NETGLASS_REPORT(failure);
    return false;
  }
  return !lines.empty() && SetLines(list_box, std::move(lines));
}

}  // namespace

extern "C" {

int16_t LIBMAIN(uint16_t /*instance*/, uint16_t /*data_segment*/, uint16_t /*heap_size*/,
                const char* /*command_line*/) {
  return 1;
}

int16_t WEP(int16_t /*exit_code*/) { return 1; }

int16_t NET_FROM_LIB(platform::WindowHandle list_box, const char* name, int16_t library_id, int32_t key,
                     int16_t from_file) {
  return platform::Guard<int16_t>(0, [&] {
    return FillListBox(list_box, std::string(platform::TextOf(name)), library_id, key, from_file != 0);
  });
}

}  // extern "C"

}  // namespace pexin::netview
