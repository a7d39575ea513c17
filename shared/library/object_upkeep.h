// Copying and renaming library objects, and their comments, generics, pins and part numbers.
//
// A new name is stored in upper case and cut to 24 characters; an empty one is refused with 3405. Unless said
// otherwise the libraries stay open for LM_CLOSE_FILES.
#pragma once

#include "shared/library/records.h"

extern "C" {

// Copies an object with all its parts; a null `name` keeps its name. Its source files in the project
// directory are copied too, unless the source library is read-shared. Answers 4006 when the name is taken.
LM_STATUS LM_COPY_OBJECT(int16_t source_id, int16_t destination_id, int32_t key, const char* name);

// The same, but the copy's second name is the name of the object that it came from, and the copy's key is
// written to `*copy_key`.
LM_STATUS LM_COPY_OBJECT_FOR_INI(int16_t source_id, int16_t destination_id, int32_t key, const char* name,
                                 int32_t* copy_key);

// Copies every object that shares this object's model block; the copies share what the objects shared. Stops
// with 4006 at a name that is taken and keeps the copies before it. Closes both libraries.
LM_STATUS LM_COPY_TECHNOLOGY(int32_t unused, int16_t source_id, int16_t destination_id, int32_t key);

// Begin and end a group copy. In between, a part that several objects share is copied only once by the next
// two calls; outside, each of their copies gets parts of its own.
LM_STATUS LM_CREATE_OFFSET_DICTIONARY();
int16_t LM_DESTROY_OFFSET_DICTIONARY();

// Copy an object without its source files. An object of that name in the destination is rewritten: it keeps
// its key, and the parts that the source lacks. The second call closes both libraries.
LM_STATUS LM_COPY_OBJ_FROM_GROUP(int16_t source_id, int16_t destination_id, int32_t key, const char* name,
                                 int16_t unused1, int16_t unused2);
LM_STATUS LM_COPY_OBJECT_TO_RS(int16_t source_id, int16_t destination_id, int32_t key, const char* name);

// Renames an object and its source files in the project directory. Answers 2002 when the name is taken, be it
// by the object itself.
LM_STATUS LM_RENAME_OBJ(int16_t library_id, int32_t key, const char* name);

// Makes a second object that shares all parts but the pin numbering and the generic values. Answers 2002 when
// the name is taken.
LM_STATUS LM_CREATE_EQUIVALENT(int16_t library_id, int32_t key, const char* name);

// Counts equivalents and synonyms in use too.
LM_STATUS LM_GET_OBJECT_COUNT(int16_t library_id, int32_t* count);

// Writes kLmCommentSize bytes, or nothing for an object without a model block, and closes the library.
LM_STATUS LM_GET_OBJ_COMMENT(int16_t library_id, int32_t key, char* comment);

// Hands out the generic descriptors followed by the generic values; null when there are neither.
LM_STATUS LM_GET_GENERIC(int16_t library_id, int32_t key, void** block);

// Overwrites the generic values with as many bytes as are stored, for every object that shares them. Answers
// 1102 when there are none.
LM_STATUS LM_PUT_GENERIC_VALUE(int32_t unused, int16_t library_id, int32_t key, const void* values);

// Hands out the LM_MODEL_HEADER with the pin area and, when *has_numbering is 1, the pin numbering behind it.
LM_STATUS LM_GET_PIN(int16_t library_id, int32_t key, void** block, int16_t* has_numbering);

// A numbering of the stored size (`size` is read as unsigned) is changed in place, and so for every object
// that shares it.
LM_STATUS LM_PUT_PIN_NUMBERING(int32_t unused, int16_t library_id, int32_t key, const void* numbering,
                               int16_t size);

// Writes the object's second name (kLmNameSize bytes). In a given library the object is found by *key, and
// the library is closed; library 0 searches the project, by `name` when *key is 0.
LM_STATUS LM_GET_PART_NUMBER(int16_t* library_id, int32_t* key, const char* name, char* part_number);

// Sets the second name whatever the library's access attribute, rewrites the component list and closes the
// library. Answers 1300 for an object with an initial state.
LM_STATUS LM_PUT_PART_NUMBER(const void* unused, int16_t library_id, int32_t key, const char* part_number);

// Makes the library at `path` a read-shared one with that id, and rewrites its component list. Answers 2005,
// and changes nothing, when another library has the id.
LM_STATUS LM_SET_SYS_ATTR_AND_ID(const char* path, int16_t new_id);

// Writes the component list of the library at `path`, which LM_LIST_ALL_OBJECTS reads in the place of a
// read-shared library's directory. Answers 1506 when it cannot be written; after any failure there is no
// list. With `kind` 1 the library is only read through, and no file changes.
LM_STATUS UPDATE_CMP_LIBRARY(const char* path, int16_t library_id, int16_t kind);

}  // extern "C"
