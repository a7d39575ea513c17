// The open-netlist dialog and Page Setup, as windows with controls that any user interface can show or
// answer.
#pragma once

#include <optional>
#include <string>

#include "platform/window.h"
#include "shared/schematic.h"

namespace pexin::schematic {

struct NetlistChoice {
  std::string path;
  NetlistKind kind;
};

// Nothing when the user cancels. The dialog opens with the path that was chosen last.
std::optional<NetlistChoice> AskNetlistFile(platform::WindowHandle owner,
                                            const std::string& initial_directory);

// Runs Page Setup, which works on CurrentOptions().
void OpenOptionsDialog();

// What NETHOOK and DLGSIZE do. Page Setup ends by hiding its window.
std::int32_t OpenDialogProcedure(platform::WindowHandle dialog, const platform::Message& message);
std::int32_t PageSetupProcedure(platform::WindowHandle dialog, const platform::Message& message);

}  // namespace pexin::schematic
