// The installation's tables of manufacturers, technologies and packages, to which objects refer by number.
#pragma once

#include "shared/library/records.h"

// The groups of LIBDIR\TECHMAN.DAT.
inline constexpr int16_t kLmManufacturers = 0;
inline constexpr int16_t kLmTechnologies = 1;

inline constexpr size_t kLmPackageNameSize = 21;

#pragma pack(push, 1)

// The zero-terminated name follows directly, and behind it the next record.
struct LM_TECHMAN_RECORD {
  int16_t group;
  int16_t number;
};

struct LM_PACKAGE_RECORD {
  char name[kLmPackageNameSize];
  int16_t number;
};
static_assert(sizeof(LM_PACKAGE_RECORD) == 23);

#pragma pack(pop)

extern "C" {

// ---- Manufacturers and technologies ----

// Makes the empty table in `directory` (at most 128 characters). One that exists gives a warning and 0.
LM_STATUS LM_CREATE_TECHMAN_FILE(const char* directory);

// Adds or replaces a group's names from a text file with lines of a number, blanks and a name, each ending in
// CR LF. Ends with 1003 at any other line; the lines before it stay.
LM_STATUS LM_INSERT_INTO_TECHMAN(const char* path, int16_t group);

// Hand out a group's records in one block, ordered by number. They answer 9 when it has none.
LM_STATUS LM_GET_ALL_MAN(LM_TECHMAN_RECORD** list, int16_t* count);
LM_STATUS LM_GET_ALL_TECH(LM_TECHMAN_RECORD** list, int16_t* count);

// These three close the library.
LM_STATUS LM_GET_NR_TECHMAN(int16_t library_id, int32_t key, int16_t* manufacturer, int16_t* technology);
// Hands out each name as a block of its own; null for number 0 and for one that the table lacks.
LM_STATUS LM_GET_TECHMAN(int16_t library_id, int32_t key, char** manufacturer, char** technology);
// The manufacturer is the low word and the technology the high one; a word that is 0 leaves its number.
LM_STATUS LM_PUT_TECHMAN(int16_t library_id, int32_t key, int32_t numbers);

// ---- Packages, LIBDIR\PACKAGE.DAT ----

// Makes the empty table as the file `path`. Answers 2003 when that exists.
LM_STATUS LM_CREATE_PACKAGE_FILE(const char* path);

// Writes the package's number, adding it when it is new. The name is stored in upper case but looked up as
// given, so another spelling of a stored name answers 5.
LM_STATUS LM_ADD_PACKAGE(const char* name, int16_t* number);

// Closes the library, and answers 81 while another application or process has it open.
LM_STATUS LM_ASSIGN_PACKAGE(int16_t library_id, int32_t key, int16_t number);

// LM_ADD_PACKAGE, then LM_ASSIGN_PACKAGE.
LM_STATUS LM_PUT_PACKAGE(int16_t library_id, int32_t key, const char* name, int16_t* number);

// Writes an object's package number and name (kLmPackageNameSize bytes; empty for 0 and for a number that the
// table lacks). The object is found as by LM_GET_OBJECT_ID.
LM_STATUS LM_GET_PACKAGE(int16_t* library_id, int32_t* key, char* object_name, char* name, int16_t* number);

// Writes kLmPackageNameSize bytes at most. Answers 1005 for a number that the table lacks.
LM_STATUS LM_GET_PACKAGE_TEXT(int16_t number, char* name);

// Hands out an LM_PACKAGE_RECORD for every package, ordered by number; the list is never null.
LM_STATUS LM_LIST_PACKAGES(LM_LIST_BLOCK** list);

}  // extern "C"
