// The records and codes that cross the library manager's boundary. All are packed and little-endian.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little);

// 0 for success; otherwise a record-manager status (below 200), 700 plus the error number of a failed file
// operation, or the number of a library manager message.
using LM_STATUS = int16_t;

// The statuses that callers commonly tell apart.
inline constexpr LM_STATUS kLmOk = 0;
inline constexpr LM_STATUS kLmNameNotFound = 4;
inline constexpr LM_STATUS kLmLocked = 81;  // another process keeps the library
inline constexpr LM_STATUS kLmLibraryNotFound = 1000;
inline constexpr LM_STATUS kLmObjectNotFound = 1001;
inline constexpr LM_STATUS kLmLibraryExists = 2001;

// Sizes of text fields and buffers, each with its terminating zero.
inline constexpr size_t kLmNameSize = 25;
inline constexpr size_t kLmLibraryNameSize = 9;
inline constexpr size_t kLmLibraryCommentSize = 33;
inline constexpr size_t kLmDirectorySize = 129;
inline constexpr size_t kLmPathSize = 260;
inline constexpr size_t kLmParameterSize = 256;
// An object's comment is zero-padded; one that fills the field has no terminating zero.
inline constexpr size_t kLmCommentSize = 128;

// A library's access attribute. Any value but read-only and read-shared allows writing.
inline constexpr int16_t kLmReadOnly = 0;
inline constexpr int16_t kLmReadWrite = 1;
inline constexpr int16_t kLmReadShared = 128;

// What an object is made of.
using LM_OBJ_TYPE = char;
inline constexpr LM_OBJ_TYPE kLmTypeSymbol = 0;  // no netlist and no code
inline constexpr LM_OBJ_TYPE kLmTypeCode = 1;
inline constexpr LM_OBJ_TYPE kLmTypeNetlist = 2;
inline constexpr LM_OBJ_TYPE kLmTypeCodeWithContour = 3;
inline constexpr LM_OBJ_TYPE kLmTypeNetlistWithContour = 4;
inline constexpr LM_OBJ_TYPE kLmTypeNetlistWithContourAndBlock = 5;
inline constexpr LM_OBJ_TYPE kLmTypeNetlistWithBlock = 6;

// The answer of the model-information calls. Only kLmModelPlain carries the flags; read it as unsigned.
using LM_MODEL_KIND = char;
inline constexpr LM_MODEL_KIND kLmModelNotFound = 0;
inline constexpr LM_MODEL_KIND kLmModelNoLibrary = 1;
inline constexpr LM_MODEL_KIND kLmModelNetlist = 2;
inline constexpr LM_MODEL_KIND kLmModelPlain = 3;
inline constexpr uint8_t kLmModelHasInitialState = 0x20;
inline constexpr uint8_t kLmModelHasScreen = 0x40;
inline constexpr uint8_t kLmModelHasSource = 0x80;

// LM_PIN_DESCRIPTOR::flags.
inline constexpr uint16_t kLmPinKindMask = 0x00C0;
inline constexpr uint16_t kLmPinHasPortOffset = 0x8000;

// The first part of a face contour has one entry of this size per pin, in pin order.
inline constexpr size_t kLmContourEntrySize = 3;

#pragma pack(push, 1)

struct LM_OBJ_REF {
  int16_t library_id;
  int32_t key;
};

struct LM_LIB_INFO {
  char name[kLmLibraryNameSize];
  int16_t access;
  char comment[kLmLibraryCommentSize];
  char directory[kLmDirectorySize];  // ends in a backslash
  int16_t library_id;
};
static_assert(sizeof(LM_LIB_INFO) == 175);

struct LM_OBJ_INFO {
  int16_t kind;
  char name[kLmNameSize];
  char second_name[kLmNameSize];  // the part number
  int32_t attribute;
  int16_t has_netlist;
  char* comment;  // each call says who owns it
  int32_t key;
  int16_t manufacturer;
  int16_t technology;
  LM_OBJ_TYPE type;
  char has_initial_state;
  int16_t package;
};
static_assert(sizeof(LM_OBJ_INFO) == 70 + sizeof(char*));

// One block of a list; `count` entries follow it directly. The caller frees every block of the chain.
struct LM_LIST_BLOCK {
  LM_LIST_BLOCK* next;
  int32_t count;
};

struct LM_OBJ_LIST_ENTRY {
  char name[kLmNameSize];
  char second_name[kLmNameSize];
  int32_t key;
  int16_t library_id;
};
static_assert(sizeof(LM_OBJ_LIST_ENTRY) == 56);

struct LM_ALL_OBJ_ENTRY {
  char name[kLmNameSize];
  int32_t key;
  int16_t library_id;
  int32_t attribute;
  char comment[kLmCommentSize];  // always zero-terminated
  int16_t technology;
  LM_OBJ_TYPE type;
};
static_assert(sizeof(LM_ALL_OBJ_ENTRY) == 166);

struct LM_TECH_ENTRY {
  char name[kLmNameSize];
  int32_t key;
};
static_assert(sizeof(LM_TECH_ENTRY) == 29);

// The start of every model block. The pin area follows: `descriptor_count` LM_PIN_DESCRIPTORs, then
// `pin_count` zero-terminated names, whose order is the pin order. After the pin area a symbol or block has
// one further byte and a code model has its code.
struct LM_MODEL_HEADER {
  int16_t descriptor_count;
  int16_t pin_count;
  uint8_t reserved1[4];
  int32_t port_table_size;  // 10 * pin_count + 4; 14 * pin_count + 4 once the port offsets are set
  uint8_t reserved2[4];
  int16_t pin_names_size;  // this and the section count are kept for the drawing programs
  uint8_t section_count;
  uint8_t reserved3;
  char comment[kLmCommentSize];
};
static_assert(sizeof(LM_MODEL_HEADER) == 148);

struct LM_PIN_DESCRIPTOR {
  uint16_t flags;
  uint8_t section;  // kept for the drawing programs
  uint8_t reserved;
  int32_t port_offset;
};
static_assert(sizeof(LM_PIN_DESCRIPTOR) == 8);

// One pin's entry of a pin-numbering record.
struct LM_PIN_NUMBERING {
  char number[4];
};

// The head of a symbol. Behind it, back to back: the model block (header, pin area and one further byte), the
// pin numbering (may be empty) and the two parts of the face contour. Offsets count from the head's start.
struct LM_SYMBOL_DATA {
  uint16_t pin_area_size;
  int32_t contour_offset;
  int32_t contour_first_end;
  uint16_t contour_second_size;
};
static_assert(sizeof(LM_SYMBOL_DATA) == 12);

// The head of a block image. Behind it, back to back: model block, pin numbering and face contour as in a
// symbol, the netlist, the schematic and its trailer. Offsets count from the head's start.
struct LM_BLOCK_FILE {
  uint16_t pin_area_size;
  int32_t contour_offset;
  int32_t contour_first_end;
  int32_t netlist_offset;
  int32_t schematic_offset;
  int32_t trailer_offset;
  int32_t trailer_size;  // the uint16 at byte 6 of a trailer tells how much of it LM_GET_BLOCK hands back
};
static_assert(sizeof(LM_BLOCK_FILE) == 26);

#pragma pack(pop)
