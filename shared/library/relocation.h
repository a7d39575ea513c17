// Copying, moving, renaming and optimising whole libraries.
//
// A library of the network layout is left alone, with a message and 0. All but the copy answer 81, and change
// nothing, while another application or process has the library open.
#pragma once

#include "shared/library/records.h"

extern "C" {

// Copies the library, its objects' source files and its component list into an existing directory. The copy
// is not attached. Answers 2001 when a file of the library is there already, and 2003 when a source file
// there that a library of that directory names has other contents; then nothing is written.
LM_STATUS LM_COPY_LIB(int16_t library_id, const char* directory);

// Moves the same files there; the library keeps its id. A source file that another library of the old
// directory names stays there too.
LM_STATUS LM_MOVE_LIB(int16_t library_id, const char* directory);

// Gives the library the first 8 characters of `name`. Answers 2001 when a file of that library exists.
LM_STATUS LM_RENAME_LIB(int16_t library_id, const char* name);

// Renames the files of the library at `path`, all or none, and leaves the library list alone.
LM_STATUS LM_RENAME_LIB_FILES(const char* path, const char* name);

// Rebuilds the library without the data that no object uses any more. Keys, and the sharing of parts, stay;
// positions and offsets change. Whatever happens, the library is afterwards wholly the old or the new one.
LM_STATUS LM_OPTIM_LIB(const void* unused, int16_t library_id);

// Only checks that the live-byte counters of the model and netlist files can be read.
LM_STATUS LM_COMPRESS_MOD_NET(int16_t library_id);

}  // extern "C"
