// PXNUTIL, the environment's utility module: name filters and one set of names.
#pragma once

#include <cstdint>

extern "C" {

// Makes a filter from a pattern in which "*" stands for any characters and "?" for one; case does not matter.
// Answers 0 when the filter was made.
int16_t PXN_CREATE_FILTER(const char* pattern, int16_t* filter);

// Answers 1 when the name passes the filter, else 0.
int16_t PXN_MATCH_FILTER(int16_t filter, const char* name);

void PXN_RELEASE_FILTER(int16_t filter);

// Makes the module's one name set, empty. Answers 0 when it was made.
int16_t PXN_CREATE_NAME_SET();

void PXN_RELEASE_NAME_SET();

// Answers 0 when the name is in the set afterwards.
int16_t PXN_ADD_NAME(const char* name);

// Answers 1 when the set holds the name, compared without case, else 0.
int16_t PXN_HAS_NAME(const char* name);

}  // extern "C"
