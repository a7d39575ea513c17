// Synonyms: further names of a library's objects, and those of the installation's entities.
//
// A synonym, an entity and an object's name have at most 24 characters. A load file holds LM_SYNONYM_PAIRs
// back to back; bytes behind the last whole one are ignored, and an empty file answers 1201.
// An array without elements is handed out as null, and one of more than 32,767 is refused with 22.
#pragma once

#include "shared/library/records.h"

#pragma pack(push, 1)

struct LM_LIBSYN_RECORD {
  char name[kLmNameSize];
  int32_t key;
};
static_assert(sizeof(LM_LIBSYN_RECORD) == 29);

struct LM_PROJSYN_RECORD {
  LM_LIBSYN_RECORD synonym;
  int16_t library_id;
};
static_assert(sizeof(LM_PROJSYN_RECORD) == 31);

struct LM_SYNONYM_PAIR {
  char synonym[kLmNameSize];
  char entity[kLmNameSize];  // in a library's load file, an object's name
};
static_assert(sizeof(LM_SYNONYM_PAIR) == 50);

struct LM_SYNONYM_RECORD {
  char synonym[kLmNameSize];
  char entity[kLmNameSize];
  char reserved;
};
static_assert(sizeof(LM_SYNONYM_RECORD) == 51);

struct LM_ENTITY_ENTRY {
  char entity[kLmNameSize];
  char reserved;
};
static_assert(sizeof(LM_ENTITY_ENTRY) == 26);

#pragma pack(pop)

extern "C" {

// ---- A library's synonyms ----
// They are kept in upper case. Every call that takes a synonym, or a name that may be one, refuses one of
// more than 24 characters with 3405 before it writes anything, and a load ends at an entry that fills a field
// with 3405; the entries before it stay. Calls that add one make the synonym file when it is missing; the
// others answer 1202.

// Adds the record unless its object has a synonym already.
LM_STATUS LM_ADD_LIBENTITY(int16_t library_id, const LM_LIBSYN_RECORD* record);

// Adds the record. A synonym that exists stays as it is, with 0.
LM_STATUS LM_PUT_LIBSYNONYM(int16_t library_id, const LM_LIBSYN_RECORD* record);

// Adds the pairs of a load file whose objects exist. At a synonym of another object the user is told and the
// load ends, with 0.
LM_STATUS LM_PUT_LIBSYNONYMS(int16_t library_id, const char* path);

// Delete all synonyms of an object, or one synonym. Finding none is no failure.
LM_STATUS LM_DELETE_LIBENTITY(int16_t library_id, const int32_t* key);
LM_STATUS LM_DELETE_LIBSYNONYM(int16_t library_id, const char* synonym);

// Adds the synonym and, unless an object has that name, an object that shares all of this one's parts.
LM_STATUS LM_SYNONYM_IN_USE(int16_t library_id, int32_t key, const char* synonym);

// Deletes the objects that putting this one's synonyms into use made: those that a synonym of it names and
// that still share all of its parts, whatever numbers either was given since. Other names of the same parts,
// such as equivalents, and the synonyms themselves stay. A read-shared library's component list follows both
// calls.
LM_STATUS LM_DELETE_SYNONYMS_IN_USE(int16_t library_id, int32_t key);

// Look a synonym up in one library, or in the project's libraries in their order. *found becomes 1 or 0.
LM_STATUS LM_SEARCH_LIBSYNONYM(int16_t library_id, const char* synonym, LM_LIBSYN_RECORD* record,
                               int16_t* found);
LM_STATUS LM_SEARCH_PROJSYNONYM(const char* synonym, LM_PROJSYN_RECORD* record, int16_t* found);

// Hand out a synonym group: an object's synonyms in stored order, then its own name. For an object without
// synonyms, or a name that is no object's, it is the group in which that name is a synonym.
LM_STATUS LM_GET_LIBSYNONYMS(int16_t library_id, int32_t key, LM_LIBSYN_RECORD** group, int16_t* count);
LM_STATUS LM_GET_LIBSYNONYMS_N(int16_t library_id, const char* name, LM_LIBSYN_RECORD** group,
                               int16_t* count);
// From the first of the project's libraries that has one.
LM_STATUS LM_GET_PROJSYNONYMS_N(const char* name, LM_LIBSYN_RECORD** group, int16_t* count,
                                int16_t* library_id);

// ---- The installation's synonyms, LIBDIR\SYNONYMS.DAT ----
// Here case matters. A synonym or entity of more than 24 characters is refused with 3405, and a load ends at
// such an entry with 3405; the entries before it stay.

// Makes the empty table in `directory`. One that exists gives a warning and 0.
LM_STATUS LM_CREATE_SYN_FILE(const char* directory);

// Adds an entity with its first synonym. Answers 2004 when the synonym exists; when only the entity does, the
// user is told and nothing is added, with 0.
LM_STATUS LM_ADD_ENTITY(const LM_SYNONYM_PAIR* pair);

// Adds a synonym. Answers 2004 when it exists.
LM_STATUS LM_PUT_SYNONYM(const LM_SYNONYM_PAIR* pair);

// Adds the pairs of a load file. Ends with 2004 at a synonym of another entity; the pairs before it stay.
LM_STATUS LM_PUT_SYNONYMS(const char* path);

// Delete a synonym when it belongs to that entity, or all synonyms of an entity. Finding none is no failure.
LM_STATUS LM_DELETE_SYNONYM(const LM_SYNONYM_PAIR* pair);
LM_STATUS LM_DELETE_ENTITY(const char* entity);

// *found becomes 1 or 0.
LM_STATUS LM_SEARCH_SYNONYM(const char* synonym, LM_SYNONYM_RECORD* record, int16_t* found);

// Hands out an entity's synonyms in stored order.
LM_STATUS LM_GET_SYNONYMS(const char* entity, LM_SYNONYM_RECORD** records, int16_t* count);

// Hands out the entities that match the pattern, sorted, each once.
LM_STATUS LM_GET_ALL_ENTITIES(const char* pattern, LM_ENTITY_ENTRY** entities, int16_t* count);

}  // extern "C"
