// Storing and deleting library objects and their parts.
//
// A write answers 1000 for an unknown library, 1002 for one that may not be written and 1001 for an object
// that does not exist. Malformed data is refused before anything is written: with 3405 when it was given in
// memory and 1200 when it was read from a file. A `char*` name is turned to upper case in place. A cancelled
// overwrite question is no failure.
#pragma once

#include "shared/library/records.h"

extern "C" {

// Stores one symbol under each of `names`: consecutive entries of kLmNameSize bytes, `names_size` bytes in
// all. `second_names` is null or parallel to them. An object of the same name keeps its key when its pins
// match, and is otherwise replaced after a question. Answers 4000 without a name.
LM_STATUS LM_PUT_SYMBOL(const void* unused1, int16_t library_id, char* names, int16_t names_size,
                        const char* second_names, int16_t unused2, const LM_SYMBOL_DATA* symbol);

// What an object that LM_REPLACE_SYMBOL makes has beside its symbol. Null and 0 give none of a part.
struct LM_REBUILT_PARTS {
  const char* netlist_path;  // the file whose bytes become the netlist
  const void* attributes;    // the attribute text, as LM_PUT_SIMPLE_OBJECT takes it
  uint32_t attributes_size;
  int16_t manufacturer;
  int16_t technology;
  int16_t package;
};

// Stores the symbol as a new object under `name` (kLmNameSize bytes) with a new key, in the place of the
// object `key`, in one commit: before it the library holds the old object whole, after it the new one, with
// the `parts` (null for none). No question is asked, and the new object has nothing else of the old one.
// Answers 3405 when another object has that name or the attribute text is too long.
LM_STATUS LM_REPLACE_SYMBOL(int16_t library_id, int32_t key, char* name, const LM_SYMBOL_DATA* symbol,
                            const LM_REBUILT_PARTS* parts);

// Store a block from a file or from memory. With *key 0 the object is found by name, or created and its key
// written back; otherwise it is found by key. An existing object loses all its other parts. `second_name`
// may be null, and so may `name` when a key is given.
LM_STATUS LM_PUT_BLOCK_F(const void* unused, int16_t library_id, char* name, char* second_name,
                         const char* path, int32_t* key);
LM_STATUS LM_PUT_BLOCK_M(const void* unused, int16_t library_id, char* name, char* second_name,
                         const LM_BLOCK_FILE* image, int32_t* key);

// Replaces only the schematic of a block with the start of the file at `path`. Library 0 is the work library.
LM_STATUS LM_PUT_BLOCK_SCHEMATIC(const void* unused, int16_t library_id, char* name, const char* path,
                                 int32_t schematic_size, int32_t trailer_size);

// Stores every model of an HDL compiler's code file. The file at `source_path`, unless that is null, is
// copied into the library's directory.
LM_STATUS LM_PUT_CODE(const void* unused, int16_t library_id, const char* code_path, const char* source_path);

// Attaches the file's bytes as the object's netlist. Answers 1301 for a code model.
LM_STATUS LM_PUT_NETLIST(const void* unused, int16_t library_id, int32_t key, const char* path);

// Attaches the file's bytes (1 to 61,439) as the object's initial state.
LM_STATUS LM_PUT_INI(const void* unused, int16_t library_id, int32_t key, const char* path);

// Attaches a screen-description file to each object that it names.
LM_STATUS LM_PUT_SCREEN_DESCR(const void* unused, int16_t library_id, const char* path);

// Stores the object's attribute text (at most 65,535 bytes; 0 clears it). The object is found by *key, or by
// name when that is 0. Objects that share a text, such as equivalents, change together; one whose text was
// cleared shares it no longer, and its next text is its own.
LM_STATUS LM_PUT_SIMPLE_OBJECT(const void* unused, int16_t library_id, char* name, uint32_t size,
                               const void* text, const int32_t* key);

// Sets one entry of the object's own attributes. Answers 1, or 0 when the list could not be saved.
int16_t LM_SET_OBJECT_PARAMETER(int16_t library_id, const char* object_name, const char* parameter,
                                const char* value);

// Sets the attribute word that the lists filter by.
LM_STATUS LM_SET_OBJ_ATTRIB(int16_t library_id, int32_t key, int32_t attribute);

// Rewrites the descriptors in the object's model block. Answers 4003 unless `count` is its pin count.
LM_STATUS LM_PUT_PIN_DESCRIPTORS(const void* unused, int16_t library_id, int32_t key,
                                 const LM_PIN_DESCRIPTOR* descriptors, int16_t count);

// `contour` holds the two parts back to back, at most 65,535 bytes together.
LM_STATUS LM_PUT_FACE_CONTOUR(const void* unused, int16_t library_id, int32_t key, const void* contour,
                              uint16_t first_size, uint16_t second_size);

// Loading data of the stored size is changed in place, and so for every object that shares it.
LM_STATUS LM_PUT_PIN_LOADING(const void* unused, int16_t library_id, int32_t key, const void* loading,
                             uint16_t size);

// Writes the first kLmCommentSize characters of `comment` into the object's model header.
LM_STATUS LM_PUT_OBJ_COMMENT(int16_t library_id, int32_t key, const char* comment);

// Removes an object, and its source file when no other object uses that, in this library or in another listed
// library of its directory.
LM_STATUS LM_DELETE_OBJECT(int16_t library_id, int32_t key);

}  // extern "C"
