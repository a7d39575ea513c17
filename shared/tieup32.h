// TIEUP32: what the environment tells its 32-bit programs about itself.
#pragma once

#include <cstdint>

extern "C" {

// Fills `path` (260 bytes) with the full path of the product ini file.
void Get_Pxn_Ini_Filename(char* path);

// The environment's version: 100 times the major number plus the minor number.
int32_t GetCurrentSystemVersion();
}
