// The schematic editor's services (its modules SK_UTIL, SK_GDI, SK_HIER, SK_LIBR, SK_CONN, SK_PORT, SK_TREE
// and SK_IO) and the records of its documents, as far as the schematic generator uses them. Positions are in
// sheet units, y downward.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One document window of the editor. The editor makes it zero-filled.
struct SchematicDocument {
  char path[145];
  std::int16_t read_only;  // The sheet is saved only when this and `borrowed` are 0.
  std::int16_t is_top_level;
  std::uint8_t reserved_149[4];
  std::int16_t window;
  std::uint8_t reserved_155[18];
  std::int16_t format;  // See SK_GDI_GetFormat.
  std::uint8_t reserved_175[6];
  std::int16_t modified;
  std::uint8_t reserved_183[60];
  std::uint16_t data;  // Global memory that holds a SheetData.
  std::uint8_t reserved_245[8];
  std::int16_t borrowed;
};

// A table of a sheet, in global memory that the editor frees with the sheet.
struct SheetBlock {
  std::uint16_t memory;
  std::int16_t used;  // In records; in bytes for the wires.
  std::int16_t allocated;
};

struct SheetData {
  std::uint8_t reserved_0[2];
  SheetBlock instances;  // SheetInstance records.
  std::uint8_t reserved_8[12];
  SheetBlock connections;  // SheetConnection records.
  SheetBlock wires;        // See shared/sheet_tables.h.
  SheetBlock nets;         // SheetNetRecord records.
};

struct SheetInstance {
  static constexpr std::uint16_t kHasSymbol = 0x4000;  // In `state`.
  static constexpr std::uint16_t kUpright = 0x0010;    // In `placement`.

  std::uint8_t reserved_0[2];
  std::uint16_t state;
  std::uint16_t placement;
  std::int16_t x;  // The body's top left corner.
  std::int16_t y;
  std::int16_t hierarchy;  // From SK_HIER_RegisterType.
  std::uint8_t reserved_12[2];
  std::int16_t id;  // Given by SK_LIBR_PlaceInstance.
  std::int16_t library;
  std::int32_t key;
  std::uint8_t reserved_22[18];
  std::int16_t name_offset;  // The instance's two texts make room for its attributes by these offsets.
  std::uint8_t reserved_42[2];
  std::int16_t type_offset;
  std::uint8_t reserved_46[8];
};

// The end of one or more wires.
struct SheetConnection {
  enum Kind : std::uint8_t {
    kPin = 0,       // a: the instance's index, b: the pin's index in it. All other kinds: the position.
    kJunction = 5,  // Detail: the number of branches, 3 or 4.
    kLabelEnd = 6,
    kPort = 8,      // Detail: the orientation.
    kWireLabel = 9  // A name that lies on a wire. Only announced; it has no record.
  };

  static constexpr std::uint16_t Flags(Kind kind, std::uint8_t name_tag, int detail) {
    return static_cast<std::uint16_t>(kind | name_tag << 4 | detail << 12);
  }
  Kind kind() const { return static_cast<Kind>(flags & 0xF); }
  int detail() const { return flags >> 12; }

  std::uint16_t flags;
  std::int16_t a;
  std::int16_t b;
};

struct SheetNetRecord {
  std::uint8_t reserved_0[2];
  std::int16_t wire_count;
  std::int16_t first_wire;  // A byte offset into the sheet's wires.
  std::uint8_t reserved_6[2];
  std::uint16_t object_number;
  std::uint8_t reserved_10[4];
};

struct SheetPoint {
  std::int16_t x;
  std::int16_t y;
};

struct SheetFormat {
  std::int16_t width;
  std::int16_t height;
};

#pragma pack(pop)

static_assert(offsetof(SchematicDocument, read_only) == 145 && offsetof(SchematicDocument, window) == 153 &&
              offsetof(SchematicDocument, format) == 173 && offsetof(SchematicDocument, modified) == 181 &&
              offsetof(SchematicDocument, data) == 243 && offsetof(SchematicDocument, borrowed) == 253);
static_assert(offsetof(SheetData, connections) == 20 && offsetof(SheetData, nets) == 32);
static_assert(sizeof(SheetInstance) == 54 && offsetof(SheetInstance, key) == 18 &&
              offsetof(SheetInstance, name_offset) == 40);
static_assert(sizeof(SheetConnection) == 6 && sizeof(SheetNetRecord) == 14);

namespace pexin::editor {

// Formats 0 to 4 are A4 to A0 and 5 to 9 are A to E, upright; 10 to 19 are the same, lying.
inline constexpr std::int16_t kFormatCount = 20;
inline constexpr std::int16_t kTopLevel = 32766;          // An answer of SK_TREE_GetLevel.
inline constexpr std::int16_t kNetCounter = 3;            // A counter of SK_GDI_GetCounter.
inline constexpr std::int16_t kGeneratorStatus = 4100;    // A channel of SK_IO_ShowStatus.
inline constexpr std::size_t kDirectoryBufferSize = 256;  // Of SK_PORT's directory calls.

}  // namespace pexin::editor

extern "C" {

// Empties the document: frees its data with all tables and forgets what was announced for it.
void SK_UTIL_ClearDocument(SchematicDocument* document);
// Global memory with a zero-filled SheetData, for the caller to enter in a document; 0 without memory.
std::uint16_t SK_UTIL_NewDocumentData();
// Brings the document's window up to date after the document was saved.
void SK_UTIL_RefreshDocument(SchematicDocument* document, std::int16_t is_top_level);

// The size of a sheet format; 0 by 0 for a number that is none.
SheetFormat SK_GDI_GetFormat(std::int16_t format);
// The last object number given out by a counter, and its setter.
std::int32_t SK_GDI_GetCounter(std::int16_t counter);
void SK_GDI_SetCounter(std::int16_t counter, std::int32_t value);

// Enters a symbol type in the design's hierarchy. Answers the value for SheetInstance::hierarchy.
std::int16_t SK_HIER_RegisterType(const char* type_name, const char* sheet_name, std::int32_t* key,
                                  std::int16_t* library);

// Names a record of the instance table, gives it its id and loads the symbol of its library and key. Bit 0 of
// the answer says that the symbol was found.
std::int16_t SK_LIBR_PlaceInstance(std::int16_t device_context, SchematicDocument* document, SheetData* data,
                                   SheetInstance* instance, const char* type_name, const char* instance_name);
// How an instance's attributes are shown: four bits for each, 0 for hidden.
void SK_LIBR_SetAttributeFlags(SchematicDocument* document, SheetData* data, SheetInstance* instance,
                               std::int16_t id, const std::uint8_t* flags, std::int16_t size);
// An instance's attributes: `size` bytes of texts, each with its NUL, and one more NUL.
void SK_LIBR_SetAttributeTexts(SchematicDocument* document, SheetData* data, SheetInstance* instance,
                               std::int16_t id, const char* texts, std::int16_t, std::int16_t size,
                               std::int16_t);

// Announces a port, a label end or a wire label (`kind`) of `net`, a record of the table `nets`. A port's
// direction is 1 in, 2 out or 3 both. A label end's orientation says where its wire goes: 0 right, 1 left,
// 2 down, 3 up. `name_tag` receives the byte that belongs in the connection's flags.
void SK_CONN_AddName(SchematicDocument* document, SheetData* data, SheetNetRecord* nets, SheetNetRecord* net,
                     const char* name, SheetPoint position, std::int16_t kind, std::int16_t direction,
                     std::int16_t orientation, std::uint8_t* name_tag);

// The directory in which the editor keeps sheets, into kDirectoryBufferSize bytes; empty when there is none.
void SK_PORT_GetSchematicDirectory(char* directory);
// Ends the directory in such a buffer with a backslash.
void SK_PORT_CompleteDirectory(char* directory);
// Tells the editor the name under which it would keep the document's backup.
void SK_PORT_SetBackupPath(SchematicDocument* document, const char* path);

// Makes the document the one that SK_IO_SaveDocument and SK_TREE_GetLevel work on.
void SK_TREE_SelectDocument(SchematicDocument* document);
// The selected document's place in the hierarchy.
std::int16_t SK_TREE_GetLevel();

// Saves the selected document under its path. Answers 1, or 0 after it has logged why it could not. The
// arguments after `owner` are not read.
std::int16_t SK_IO_SaveDocument(std::int16_t owner, std::int16_t, std::int16_t, std::int16_t, std::int16_t);
// Shows a text in the editor's status line and logs it. Kinds: 1 an error, 4 information.
void SK_IO_ShowStatus(std::int16_t channel, std::int16_t kind, const char* text, std::int16_t log_kind);
// Reports that a memory block could not be locked at a place in the caller's source.
void SK_IO_ReportLockFailure(const char* source, std::int16_t line);

// For hosts of the stand-in: `listener` is told the path of every sheet that was saved; null withdraws it.
void SK_IO_SetSaveListener(void (*listener)(void* context, const char* path), void* context);
}
