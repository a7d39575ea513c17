// TIEUP32: what the environment tells its 32-bit programs about itself.
#pragma once

#include <cstdint>

enum AboutProduct : int32_t { ABOUT_REPORT_BROWSER = 23 };

extern "C" {

// Fills `path` (260 bytes) with the full path of the product ini file.
void Get_Pxn_Ini_Filename(char* path);

// The environment's version: 100 times the major number plus the minor number.
int32_t GetCurrentSystemVersion();

// Shows the environment's about box for an AboutProduct, over the window `owner` (0 for none), and returns
// when it is closed. `icon` is the program's icon, a QIcon, or null.
void ShowAboutBox(int32_t owner, const void* icon, int32_t product);
}
