// FILE: the environment's module for plain file operations. Paths are DOS texts.
#pragma once

#include <cstdint>

extern "C" {

// Ordinal 6: deletes a file. Nonzero when it was deleted.
int16_t FILE_DELETE(const char* path);

// Ordinal 22: nonzero when the file exists.
int16_t FILE_EXISTS(const char* path);

}  // extern "C"
