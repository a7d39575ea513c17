// Finding library objects and reading their parts.
//
// A read answers 1000 for an unknown library, 1001 for a key and 4 for a name that is not there, and 1102
// for an object whose stored description contradicts itself. Reads leave the library open for LM_CLOSE_FILES.
// Where `name` and `key` are both passed by address, a key other than 0 wins; the key is written back, and an
// empty name (kLmNameSize bytes) receives the object's.
#pragma once

#include "shared/library/records.h"

extern "C" {

// Finds an object. The application named "SE" always gets 3401, with the outputs filled all the same.
LM_STATUS LM_GET_OBJECT_ID(int16_t* library_id, char* name, int32_t* key);

// Write what the object is made of (kLmType...), found by key in one library, or by name. The first answers
// 1200 when the library's directory cannot be opened.
LM_STATUS LM_GET_OBJECT_TYPE(int16_t library_id, int32_t key, LM_OBJ_TYPE* type);
LM_STATUS LM_GET_OBJECT_TYPE_EX(int16_t* library_id, char* name, LM_OBJ_TYPE* type);

// Writes 1 when the object has a netlist, else 0.
LM_STATUS LM_IF_BLOCK(int16_t library_id, int32_t key, int16_t* has_netlist);

// Tells where a model's parts lie. The model is found by name; by *key only when the name is empty and a
// library is given. A missing model or library also answers 0: test *kind. Outputs that are not wanted may be
// null.
LM_STATUS LM_GET_MODEL_INFO(int16_t* library_id, char* name, int32_t* key, int32_t* model_offset,
                            int32_t* model_size, int32_t* netlist_offset, LM_MODEL_KIND* kind,
                            int16_t* generic_descriptors_size, int16_t* generic_values_size,
                            int32_t* numbering_position, int32_t* loading_position, int32_t* attribute);

// The same with the netlist's size, and always by name.
LM_STATUS LM_GET_MODEL_NETLIST_INFO(int16_t* library_id, const char* name, int32_t* key,
                                    int32_t* model_offset, int32_t* model_size, int32_t* netlist_offset,
                                    int32_t* netlist_size, LM_MODEL_KIND* kind,
                                    int16_t* generic_descriptors_size, int16_t* generic_values_size,
                                    int32_t* numbering_position, int32_t* loading_position,
                                    int32_t* attribute);

// Reads `size` bytes at `offset` of the library's model file.
LM_STATUS LM_GET_MODEL_DATA(int16_t library_id, int32_t offset, int32_t size, void* buffer,
                            const void* unused1, int16_t unused2);

// The platform file handles of the library's model and netlist files. The caller seeks and reads, and never
// closes them. LM_GET_MOD_HANDLE answers the handle, or 1000.
int16_t LM_GET_MOD_HANDLE(int16_t library_id);
LM_STATUS LM_GET_NETLIST(int16_t library_id, int16_t* handle);

// Copies the object's netlist into a new file; library 0 searches the project. Answers 1 when written, 0 when
// not, and 3405 for an over-long name.
int16_t LM_GET_NETLIST_FILE(int16_t library_id, const char* name, const char* path);

// Hands out the LM_MODEL_HEADER with the pin area behind it, and closes the library. The block may be null
// with status 0.
LM_STATUS LM_GET_PIN_DESCRIPTORS(int16_t library_id, int32_t key, void** block);

// Read at most `size` bytes of the record at a position from LM_GET_MODEL_INFO; 22 when the record is longer.
// LM_GET_LOADING answers 3412 when position and size are both 0.
LM_STATUS LM_GET_PIN_NUMBERING(int16_t library_id, int32_t position, int16_t size, void* buffer);
LM_STATUS LM_GET_LOADING(int16_t library_id, int32_t position, int16_t size, void* buffer);

// Writes the generic descriptors and then the generic values; LM_GET_MODEL_INFO gives their sizes. Answers
// 3412 when there are neither.
LM_STATUS LM_GET_GEN_DESCR_VAL(int16_t library_id, int32_t key, void* buffer);

// The initial state's size (read it as unsigned; 0 for none) and its bytes (3412 for none).
LM_STATUS LM_GET_INI_SIZE(int16_t library_id, int32_t key, int16_t* size);
LM_STATUS LM_GET_INITIAL_STATE(int16_t library_id, int32_t key, void* buffer);

// Writes the path of the object's source file (kLmPathSize bytes), empty when it has none.
LM_STATUS LM_GET_MAP_PATH(int16_t library_id, int32_t key, char* path);

// Hands out an LM_SYMBOL_DATA with its parts, null when the object has none. `second_name` holds kLmNameSize
// bytes.
LM_STATUS LM_GET_SYMBOL(int16_t* library_id, char* name, uint16_t* size, void** symbol, char* second_name,
                        int32_t* key);

// Hands out an LM_BLOCK_FILE image without its netlist, null when the object has none of its parts.
LM_STATUS LM_GET_BLOCK(int16_t* library_id, int32_t key, int32_t* size, void** image);

// Hands out a block's contents (when `with_contents` is 1) followed by one sheet (counted from 1; 0 for
// none). Answers 4001 for a sheet that the block lacks.
LM_STATUS LM_GET_CONT_AND_SHEET(int16_t* library_id, int32_t key, int16_t with_contents, int16_t sheet,
                                void** data);

// Hands out the object's attribute text, which has no terminating zero; null and size 0 when it has none.
// Free a text that is not null whatever the status: a record that cannot be read is handed out too.
LM_STATUS LM_GET_SIMPLE_OBJECT(int16_t* library_id, char* name, uint16_t* size, void** text, int32_t* key);

// Writes the value (kLmParameterSize bytes) of the object's own attribute, or else of any pin's attribute of
// that name. Library 0 searches the project. Answers 1 when found, else 0.
int16_t LM_GET_OBJECT_PARAMETER(int16_t library_id, const char* object_name, const char* parameter,
                                char* value);

// Fetched in two calls: the first reads and tells the size, the second copies (unless `buffer` is null),
// forgets the data and answers 0.
LM_STATUS LM_GET_SCREEN_DESCR_SIZE(int16_t library_id, int32_t key, int16_t* size);
LM_STATUS LM_GET_SCREEN_DESCR(int16_t size, void* buffer);

// In the same two calls: the other models that share the object's code but not its generic values.
LM_STATUS LM_GET_TECHNOLOGY_LIST_SIZE(int16_t library_id, int32_t key, int16_t* count);
LM_STATUS LM_GET_TECHNOLOGY_LIST(int16_t count, LM_TECH_ENTRY* entries);

}  // extern "C"
