// CONV_ZQS: the environment's netlist converter. A file that cannot be converted is reported through INTERACT
// with its name, the line and the reason.
#pragma once

#include <cstdint>

extern "C" {

// Ordinal 29: converts the top cell of an EDIF 2 0 0 or XNF netlist (`format` is pexin::conv::kEdif or kXnf)
// into the binary netlist <stem>.klr in the project directory. Answers 1, or 0 with nothing written.
int16_t CONV_NETLIST_TO_BINARY(int16_t format, const char* path);

// Ordinal 27: writes the ports of a binary netlist as a port file beside it, under the same stem with the
// given extension (".ASX"). Answers 1 when written, else 0.
int16_t CONV_Write_Port_File(const char* netlist_path, const char* extension);

// For hosts of the stand-in: calls `visit` for each cell type that the conversion of this netlist refers to,
// with the type's name, which is a plain file name, and the text of a port file for it. Answers 1, or 0 for a
// netlist that cannot be converted.
using CONV_CELL_VISITOR = void (*)(void* context, const char* type_name, const char* port_file_text);
int16_t CONV_LIST_CELL_TYPES(int16_t format, const char* path, CONV_CELL_VISITOR visit, void* context);

}  // extern "C"

namespace pexin::conv {

inline constexpr int16_t kXnf = 18;
inline constexpr int16_t kEdif = 19;

}  // namespace pexin::conv
