// TIEUP: the environment's module that knows where things are: the product ini file, the hosts' windows
// and their directories.
#pragma once

#include <cstdint>

extern "C" {

// Fills `path` (`size` bytes) with the product ini's full path, `C:\WINDOWS\pexin.ini`. Answers 1, or 0
// when it does not fit.
int16_t GET_QUORIN_INI_FILENAME(char* path, int16_t size);

// Appends a backslash unless `path` ends with one; the buffer must have room for it. Null is accepted.
// PCM_ZQS exports the same function.
void ADD_BACKSLASH(char* path);

// Ordinal 3: the window that plays `role` (pexin::tieup::kSymbolListenerWindow), 0 when there is none.
uint16_t TIEUP_GET_WINDOW(int16_t role);

// Ordinal 4: fills `directory` (`size` bytes) with the directory for `code` (pexin::tieup::kSheetDirectory),
// ending in a backslash. Unless the host has named one, that is the current project's directory.
// Answers 1, or 0 when there is none or it does not fit.
int16_t TIEUP_GET_DIRECTORY(int16_t code, char* directory, int16_t size);

// For hosts of the stand-in: names the window for a role; 0 withdraws it.
void TIEUP_SET_WINDOW(int16_t role, uint16_t window);

// For hosts of the stand-in: names the directory (a DOS text) for a code; null or empty withdraws it.
void TIEUP_SET_DIRECTORY(int16_t code, const char* directory);

}  // extern "C"

namespace pexin::tieup {

// The window that is told about every new netlist symbol.
inline constexpr int16_t kSymbolListenerWindow = 2;

// The directory for generated sheets.
inline constexpr int16_t kSheetDirectory = 12;

}  // namespace pexin::tieup
