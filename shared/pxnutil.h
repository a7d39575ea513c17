// PXNUTIL, the environment's utility module: name filters and one set of names.
#pragma once

#include <cstdint>

extern "C" {

// Makes a filter from a pattern in which "*" stands for any characters and "?" for one; case does not matter.
// Answers 0 when the filter was made and its handle written to `*filter`, else 1 (a null argument, or no free
// handle). The filter lives until PXN_RELEASE_FILTER.
int16_t PXN_CREATE_FILTER(const char* pattern, int16_t* filter);

// Answers 1 when the name passes the filter, else 0; also 0 for an unknown handle. A null name is empty.
int16_t PXN_MATCH_FILTER(int16_t filter, const char* name);

// Forgets a filter. An unknown handle is ignored.
void PXN_RELEASE_FILTER(int16_t filter);

// Makes the module's one name set, empty, in place of any earlier one. Answers 0.
int16_t PXN_CREATE_NAME_SET();

// Forgets the name set; PXN_ADD_NAME then fails until the next PXN_CREATE_NAME_SET.
void PXN_RELEASE_NAME_SET();

// Adds a name. Answers 0 when the name is in the set afterwards, 1 for a null name or when there is no set.
int16_t PXN_ADD_NAME(const char* name);

// Answers 1 when the set holds the name, compared without case, else 0.
int16_t PXN_HAS_NAME(const char* name);

}  // extern "C"
