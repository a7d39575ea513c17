// NETGLASS: the netlist viewer.
//
// The loader's entries are exported without a declaration here, and do nothing but answer 1:
//   int16_t LIBMAIN(uint16_t instance, uint16_t data_segment, uint16_t heap_size, const char* command_line)
//   int16_t WEP(int16_t exit_code)
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/window.h"

extern "C" {

// Empties `list_box`, a window of this process, and adds a line for each component of a netlist:
//
//   <type>~$~<instance> <LM_OBJ_TYPE> <library id> <object key>
//
// The three numbers are 0 for a type that no library holds. With `from_file` nonzero, `name` is the path of a
// binary netlist; otherwise it names a model of that library, or failing that of any library of the project.
// Call it within a session of the library manager. Faults are reported through INTERACT.
// Answers 1 when there was at least one component and all were listed, else 0.
int16_t NET_FROM_LIB(pexin::platform::WindowHandle list_box, const char* name, int16_t library_id,
                     int32_t key, int16_t from_file);

}  // extern "C"

namespace pexin::netview {

// Between the type and the instance of a line.
inline constexpr std::string_view kTypeSeparator = "~$~";

}  // namespace pexin::netview
