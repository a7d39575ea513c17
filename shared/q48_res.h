// q48_res: the environment's message texts. It is loaded by name at run time, through
// support/resource_library.h.
#pragma once

#include <cstdint>

enum ResourceText : uint32_t {
  RES_LIBRARY_NOT_FOUND = 125,  // Followed directly by the library's name.

  // The report browser's editor.
  RES_OUT_OF_MEMORY = 127,
  RES_SEARCHING = 128,
  RES_READY = 129,
  RES_NOT_FOUND = 130,  // A format: the find text.
  RES_FIND_CAPTION = 131,
  RES_REPLACE_CAPTION = 132,
  RES_SEARCH_WRAPPED = 133,
  RES_REPLACED = 134,  // Follows the number of replacements directly.
  RES_READ_ONLY = 135,
  RES_POSITION = 136,  // A format: line and column.
};

extern "C" {

// The text of `id`, valid while the library is loaded, or null when there is none.
const char* GetResourceText(uint32_t id);
}
