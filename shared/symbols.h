// SYMFAB: makes schematic symbols from port files, netlists and LogiBLOX module files (docs/formats.md) and
// stores them, with their attributes, in design libraries.
//
// Calls are made one at a time, inside the host's session with the library manager. They answer 1 or 0 and
// tell the user themselves, through INTERACT. A null text is an empty one unless its call says otherwise.
//
// The loader's entries are exported without a declaration here:
//   int16_t LIBMAIN(uint16_t instance, uint16_t data_segment, uint16_t heap_size, const char* command_line)
// answers 1 when `instance` is not 0, else 0, and `int16_t WEP(int16_t exit_code)` answers 1.
#pragma once

#include <cstdint>

#include "platform/global_memory.h"

extern "C" {

// Makes the symbol `name` in `library` from the port file `directory`\`name`.ASX, with the first 127
// characters of `label` at its top. Library 0 looks for the symbol in the project and stores it in the work
// library. A stored symbol that has these pins stays as it is; one that has others is replaced by a new
// object in which the remaining pins keep their places. `*changed` (may be null) becomes 1 when the symbol is
// new or its pins changed, else 0. Answers 0 without a message for a missing or invalid port file and for a
// symbol that is too large for an image. A symbol name that holds '\', '/' or ':' is refused with "Cannot
// write symbol '%s'" before anything is read, here, in CREATENETLISTSYMBOL and in a module file.
int16_t CREATESYMBOL(int16_t library, const char* name, const char* directory, const char* label,
                     int16_t unused1, int16_t unused2, int16_t* changed);

// Makes the symbol `name` from the signals of a binary netlist, stores the netlist and the comment (unless
// that is null) with it, and posts WM_SYMBOL_CREATED to the window that TIEUP names. The ports are those of
// the port file that is written beside `netlist_file`, under its stem; null means the netlist that is stored
// with the object.
int16_t CREATENETLISTSYMBOL(const char* netlist_file, int16_t library, const char* name, const char* label,
                            const char* comment, const void* unused);

// The image (shared/symbol_image.h, write form) of the symbol in a symbol text file, or 0. It touches no
// library. The caller frees the block with platform::FreeGlobal.
pexin::platform::GlobalHandle CREATESYMFAB4SYMBOL(const char* path, const char* label);

// Makes the symbol of a module file in the work library, and asks before it replaces one. Answers 1 also when
// the template lacks some of the module's pins.
int16_t CREATELOGIBLOXLID(int16_t unused, const char* module_file);

// The same without the question: the key `replace` of section SK_XRV_options of the product ini decides.
int16_t CREATELOGIBLOXLID4VL(int16_t unused, const char* module_file);

// When the project's logiblox.ini was last written, in even seconds since 1970; 0 when there is none.
// Answers 1.
int16_t GETTIMEMODIFIED(int32_t* time);

// Makes the symbol of the module that logiblox.ini names, if that file is newer than `last_look` (a time from
// GETTIMEMODIFIED). Answers 1 when it is not.
int16_t CREATELOGIBLOX(int32_t last_look);

// Lets the user choose module files and makes their symbols.
void CREATE_LOGIBLOXES();

}  // extern "C"

// Its first parameter is the library's id, its second the object's key.
inline constexpr uint32_t WM_SYMBOL_CREATED = 0x046A;
