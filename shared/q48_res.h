// q48_res: the environment's message texts. It is loaded by name at run time, through
// support/resource_library.h.
#pragma once

#include <cstdint>

enum ResourceText : uint32_t {
  RES_LIBRARY_NOT_FOUND = 125,  // Followed directly by the library's name.
};

extern "C" {

// The text of `id`, valid while the library is loaded, or null when there is none.
const char* GetResourceText(uint32_t id);
}
