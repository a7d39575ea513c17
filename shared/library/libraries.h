// Creating, attaching and asking about whole libraries.
#pragma once

#include "shared/library/records.h"

// The selections of LM_GET_LIB. System libraries are those with ids below 1000.
inline constexpr int16_t kLmAllLibraries = 0;
inline constexpr int16_t kLmUserLibraries = 1;
inline constexpr int16_t kLmProjectLibraries = 2;
inline constexpr int16_t kLmProjectUserLibraries = 3;
inline constexpr int16_t kLmReadWriteLibraries = 4;
inline constexpr int16_t kLmSystemLibraries = 5;

// The modes of LM_GET_LIB.
inline constexpr int16_t kLmSortedByName = 0;
inline constexpr int16_t kLmUnsorted = 2;

inline constexpr size_t kLmLabelWords = 5;

extern "C" {

// Creates the files of an empty library, lists it and writes its new id. The directory must exist and the
// name has at most 8 characters. Answers 2001 when the library exists; a partial file set is wiped.
LM_STATUS LM_CREATE_LIB(const char* path, int16_t* library_id);

// Deletes a library's files, its objects' source files and its list entry. A source file that another listed
// library of the directory names stays.
LM_STATUS LM_DELETE_LIB(const void* unused, int16_t library_id);

// Creates an empty library synonym file at `path` unless a file is there.
LM_STATUS LM_CREATE_LIBSYN_FILE(const char* path);

// Lists an existing library. `directory` ends in a backslash; `info` may be null.
LM_STATUS LM_ATTACH_LIB(const char* directory, const char* name, LM_LIB_INFO* info);

// Takes a library off the list and leaves its files.
LM_STATUS LM_DETACH_LIB(int16_t library_id);

// Writes the id of the library at `path`, attaching it when it is not listed yet.
LM_STATUS LM_GET_LIB_ID(const char* path, int16_t* library_id);

// Hands out an array of the selected libraries. 374 libraries or more are never sorted.
LM_STATUS LM_GET_LIB(int16_t selection, int16_t mode, LM_LIB_INFO** libraries, uint16_t* count);

// Describes one listed library. With a header that cannot be read the list's part is still filled in, and
// the record manager's status is answered.
LM_STATUS LM_GET_LIB_INFO(int16_t library_id, LM_LIB_INFO* info);

// Write the library's path (kLmDirectorySize + 8 bytes suffice). LM_FIND_LIB_NAME reports an unknown id.
LM_STATUS LM_GET_LIB_NAME(int16_t library_id, char* path);
LM_STATUS LM_FIND_LIB_NAME(int16_t library_id, char* path);

// Answers 0 when a listed library has this path, else 1000.
int16_t GET_DIR1_EQ_PATHNAME(const char* path);

// Writes 1 when the library is listed, else 0. Answers 0.
LM_STATUS LM_IS_LIB_ATTACHED(const char* name, const char* directory, int16_t* attached);

// Answers 1 when all files of a library exist at `path`, in either layout, else 0.
int16_t LM_IS_LIB_COMPLETE(const char* path);

// Answers 1 when a library's directory and header files exist at `path`, else 0.
int16_t LM_IS_LIB_DIR(const char* path);

// Answers 1 when the library has the network layout (a subdirectory for each kind of file), else 0.
int16_t LM_IS_LIB_MULTI(int16_t library_id);

// Moves a library's files into the network or the local layout. Answers 1 when done, 0 when it failed and
// 1000 for an unknown id.
int16_t LM_CHANGE_LIB(int16_t library_id, int16_t to_network);

// Writes the header's kLmLabelWords label words; the second is the library's version.
LM_STATUS LM_LIBRARY_LABEL(int16_t library_id, int32_t* label);

// Stores a new access attribute (kLmReadOnly, kLmReadWrite, kLmReadShared or another value) in the header.
// Answers 2006, and takes the library as read-only, when its files cannot be written.
LM_STATUS LM_CHANGE_ACS_MODE(int16_t library_id, int16_t access, const void* unused);

// Keeps the first 32 characters of `comment`.
LM_STATUS LM_CHANGE_LIB_COMMENT(int16_t library_id, const char* comment);

// Answers 0 when the caller may write the files of the library at `path`, else 2006.
LM_STATUS LM_CHECK_PRIVILEGE(const char* path);

// Write the directory above a library's directory (kLmDirectorySize bytes). They answer 1, or 0 when there
// is none.
int16_t LM_GET_PROJECT_PATH_FROM_LIB_PATH(const char* library_directory, char* project_directory);
int16_t LM_GET_PROJECT_PATH_FROM_LIB_ID(int16_t library_id, char* project_directory);

// With `hold` 1, takes the library's write lock for the calling process until the same call with `hold` 0, so
// that other processes write it only before or after the calls in between. It waits its turn among their
// writes, and answers 81 when one keeps the library longer than a write would wait. A library that another
// process moves or renames meanwhile is held in its new place. Holds nest. Answers 1000 for an unknown id,
// and 3405 for a release without a hold.
LM_STATUS LM_HOLD_LIB(int16_t library_id, int16_t hold);

}  // extern "C"
