// NETDRW: generates schematic sheets from a netlist. The caller is the schematic editor, inside its session
// with the library manager.
//
// The loader's entries are exported without a declaration here:
//   int16_t LIBMAIN(uint16_t instance, uint16_t data_segment, uint16_t heap_size, const char* command_line)
// does nothing and answers 1, and `int16_t WEP(int16_t exit_type)` answers `exit_type`.
#pragma once

#include <cstdint>

#include "shared/schematic_editor.h"

extern "C" {

// One whole generation: asks the user for a netlist, converts it when it is EDIF or XNF, places and connects
// its components, and saves each sheet through `document`. The outcome is told in a message box whose caption
// is "INFO" or "ERROR", and in the host's message log. The second and the last argument are not read. Answers
// 0.
int16_t IMPORT_SCHEMATIC_FROM_NETLIST(int16_t owner, int16_t, SchematicDocument* document, const void*);

// The message procedures of the open-netlist dialog and of Page Setup. `dialog` is a window of this process
// (platform/window.h) with the dialog's controls. Both answer a kControlColourMessage with a colour, or with
// 0 for the usual one.
int32_t NETHOOK(int16_t dialog, uint16_t message, uint16_t first, int32_t second);
int32_t DLGSIZE(int16_t dialog, uint16_t message, uint16_t first, int32_t second);

}  // extern "C"

namespace pexin::schematic {

// The filters of the open-netlist dialog.
enum class NetlistKind { Binary = 0, Edif = 1, Xnf = 2 };

// The open-netlist dialog's button that opens Page Setup.
inline constexpr int kOptionsButton = 1038;

// Page Setup's controls. The list has A4 to A0 and then, from kFirstInchSize on, A to E.
inline constexpr int kLandscapeButton = 200;
inline constexpr int kPortraitButton = 201;
inline constexpr int kSizeList = 202;
inline constexpr int kWirelessBox = 203;
inline constexpr int kFirstInchSize = 5;

// Asks for a control's background before it is shown. `second` is made by ControlColourArgument.
inline constexpr uint16_t kControlColourMessage = 0x0019;
enum class ControlKind : uint16_t { Edit = 1, ListBox = 2, Button = 3, Dialog = 4, Static = 6 };
constexpr int32_t ControlColourArgument(int32_t control, ControlKind kind) {
  return control | static_cast<int32_t>(kind) << 16;
}

// The caption of the last message box when every net was connected and every sheet saved.
inline constexpr char kSuccessCaption[] = "INFO";

// The text of the box that stops a generation when a net names a pin that the symbol of the component's type
// lacks. The first blank holds the component's name, the second the pin's.
inline constexpr char kPinNotFoundText[] = "Error pin %s.%s not found";

}  // namespace pexin::schematic
