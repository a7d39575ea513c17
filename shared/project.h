// PCM_ZQS: the project access services.
//
// Unless a comment says otherwise, an int16_t result is 1 for success and 0 for failure, an output text
// buffer holds pexin::project::kPathSize bytes, a result that does not fit its buffer is a failure, and
// nothing is shown to the user. Paths are DOS texts. `pdf` is the path of a project description file, an
// ini file whose sections are called groups; a null `pdf` means `current.pdf` in the projects directory,
// which is also the file that the PCM_ forms work on. Without a projects directory those calls fail.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pexin::project {

inline constexpr size_t kPathSize = 128;
inline constexpr size_t kIniPathSize = 129;
inline constexpr size_t kProjectNameSize = 13;
inline constexpr size_t kPathPartSize = 256;
inline constexpr size_t kAttributeSize = 256;

// CONFIG_PARAM_REC::type.
enum ParamType : int16_t { kParamString = 0, kParamInteger = 1, kParamEmpty = 2 };

// The numbered groups of a project description file.
enum Group : int16_t {
  kGroupProject,
  kGroupLibraries,
  kGroupVhdlSources,
  kGroupScrSources,
  kGroupTimings,
  kGroupDesigns,
  kGroupSheets,
  kGroupScMacros,
  kGroupSimMacros,
  kGroupVdsConfig,
  kGroupVhdlConfig,
  kGroupScConfig,
  kGroupSimConfig,
  kGroupPcmConfig,
  kGroupConvConfig,
  kGroupLmConfig,
  kGroupAsciiTimings,
  kGroupPldContents,
  kGroupMemContents,
  kGroupLibraryManager,
  kGroupProjectManager,
  kGroupSchematic,
  kGroupSimulator,
  kGroupVds,
  kGroupPaths,
  kGroupSelectivePreset,
  kGroupFaultTimings,
  kGroupBreakpoints,
  kGroupSetSignal,
  kGroupUnnamed,
};

// The numbered keys of group `project`.
enum ProjectKey : int16_t {
  kKeyName,
  kKeyDirectory,
  kKeyDate,
  kKeyTime,
  kKeyNetlist,
  kKeyContents,
  kKeyOwner,
  kKeyInfo,
  kKeyLibOrder,
  kKeyPdfDir,
  kKeyHierarchy,
  kKeyLibraryNet,
  kKeyGenerics,
  kKeyType,
};

// The error of PCM_CHECK_PROJECT_INTEGRITY for a project whose directory does not exist.
inline constexpr int16_t kErrorNoProjectDirectory = 30;

// What the functions that create a progress window answer when they fail.
inline constexpr int16_t kNoProgressSlot = -1;

// Flags of PCM_GET_MACRO_DESC.
inline constexpr int16_t kMacroFullPaths = 1;
inline constexpr int16_t kMacroSkipSchematic = 2;

}  // namespace pexin::project

extern "C" {

// ---- The environment's directories ----------------------------------------------------------------------
// They are read once, on first use, and again by LIBMAIN. A getter whose item is not set answers 0 and
// leaves the buffer alone. LIBMAIN and WEP are exported without a declaration here:
//   int16_t LIBMAIN(uint16_t instance, uint16_t data_segment, uint16_t heap_size, const char* command_line)
// rereads the directories and answers 1, or 0 when that failed. `int16_t WEP(int16_t exit_code)` answers 1.

// The directory that holds this library, ending in a backslash.
int16_t PCM_GET_PEXIN_PATH(char* out);
// The projects directory ([Paths] PROJECTS), ending in a backslash.
int16_t PCM_GET_PEXIN_PDF(char* out);
// The library directory ([Paths] LIBDIR), ending in a backslash.
int16_t PCM_GET_PEXIN_LIBDIR(char* out);
// The system library's id ([Paths] LIBID). It too is followed by a backslash.
int16_t PCM_GET_PEXIN_LIBID(char* out);
// The system library's directory: [Paths] SYSLIB, else `syslib\` beside the `exe` directory when that
// exists, else the projects directory followed by `lib` (without a backslash).
int16_t PCM_GET_SYSLIB_PATH(char* out);
// The directory `config\` beside the one that holds this library.
int16_t PCM_GET_CONFIG_PATH(char* out);
// Makes `path` the current directory and shows it in a dialog's static control.
int16_t PCM_ASSIGN_DIRECTORY_LABEL(uint16_t label, const char* path);

// ---- The product ini file -------------------------------------------------------------------------------

// Its full path; `out` holds kIniPathSize bytes.
int16_t GET_PXN_INI_FILENAME(char* out, int32_t unused);
// Reads a value, cut to size - 1 characters. An empty value answers 0, like a missing key.
int16_t GET_PXN_INI_STRING(const char* section, const char* key, char* out, int16_t size, int32_t unused);
// Writes a value; null deletes the key.
int16_t WRITE_PXN_INI_STRING(const char* section, const char* key, const char* value, int32_t unused);
// Deletes a key; a missing one is no failure.
int16_t DELETE_PXN_INI_PARAM(const char* section, const char* key, int32_t unused);
// Answers 1 and deletes nothing.
int16_t DELETE_PXN_INI_SECTION(const char* section, int32_t unused);

// ---- Parameters of project description and configuration files ------------------------------------------

struct CONFIG_STRING_REC {
  char* text;
  int16_t size;  // reading: the buffer's size in, the text's length out; writing: not used
};

struct CONFIG_PARAM_REC {
  int16_t type;  // pexin::project::ParamType
  union {
    char* text;     // kParamString, kParamEmpty
    int32_t value;  // kParamInteger
  };
  int16_t size;  // as in CONFIG_STRING_REC
};

// Reads a value, cut to fit. An empty value is found; a missing key leaves the buffer cleared.
int16_t GET_CONFIG_STRING(const char* section, const char* key, CONFIG_STRING_REC* record, const char* pdf);
// Reads a value's leading decimal number. A missing key, or the value "xyz", answers 0 with *out = 0.
int16_t GET_CONFIG_INT(const char* section, const char* key, int32_t* out, const char* pdf);
// Writes the record's text; a null text deletes the key. Texts with a line break are refused.
int16_t WRITE_CONFIG_STRING(const char* section, const char* key, const CONFIG_STRING_REC* record,
                            const char* pdf);
int16_t WRITE_CONFIG_INT(const char* section, const char* key, int32_t value, const char* pdf);

// Reads a value as `type` and sets the record's type. kParamEmpty reads a text, and the record's type then
// tells an empty value (kParamEmpty) from any other (kParamString).
int16_t GET_CONFIG_PARAM(const char* section, const char* key, CONFIG_PARAM_REC* record, int16_t type,
                         const char* pdf);
int16_t PCM_GET_CONFIG_PARAM(const char* section, const char* key, CONFIG_PARAM_REC* record, int16_t type);
// Writes a value of the record's type.
int16_t ADD_CONFIG_PARAM(const char* section, const char* key, const CONFIG_PARAM_REC* record,
                         const char* pdf);
int16_t PCM_ADD_CONFIG_PARAM(const char* section, const char* key, const CONFIG_PARAM_REC* record);
int16_t DEL_CONFIG_PARAM(const char* section, const char* key, const char* pdf);
int16_t PCM_DEL_CONFIG_PARAM(const char* section, const char* key);

// Fills `keys` with the section's key names, each ended by a zero, and answers their number; -1 when the
// section is missing or empty, or the buffer is too small.
int16_t COUNT_PARAMS(const char* section, char* keys, int16_t size, const char* pdf);
int16_t PCM_COUNT_PARAMS(const char* section, char* keys, int16_t size);
// The buffer size that COUNT_PARAMS needs; 0 when there are no keys, -1 without a projects directory.
int32_t GET_BUFFER_SIZE_4_PARAMS(const char* section, const char* pdf);
int32_t PCM_GET_BUFFER_SIZE_4_PARAMS(const char* section);

// Text values by group number (pexin::project::Group). A null value deletes the key; `length` is not used.
int16_t GET_PARAM(int16_t group, const char* key, char* out, int16_t size, const char* pdf);
int16_t PUT_PARAM(int16_t group, const char* key, const char* value, int16_t length, const char* pdf);
// The same for the numbered keys of group `project` (pexin::project::ProjectKey).
int16_t GET_PROJECT_PARAM(int16_t key, char* out, int16_t size, const char* pdf);
int16_t PUT_PROJECT_PARAM(int16_t key, const char* value, int16_t length, const char* pdf);

// The path of `current.pdf`, whether or not it exists.
int16_t GET_CURRENT_PDF_NAME(char* out);
int16_t PCM_GET_CURRENT_PDF(char* out);
// Whether `current.pdf` exists.
int16_t PCM_EXIST_PROJECT();

// ---- A project's libraries, files and groups ------------------------------------------------------------

// The number of the project's libraries; -1 without a projects directory.
int32_t GET_LIBNO(const char* pdf);
int32_t PCM_GET_LIBNO();
// Fills up to `capacity` library ids in search order; a shorter list is ended by a 0 entry. Answers
// `capacity`, however many there are, or -1 when the project has no order.
int32_t GET_LIB_ORDER(int16_t* ids, int32_t capacity, const char* pdf);
// The work library's id, 0 when the project has none.
int16_t GET_WORK_LIB_ID(const char* pdf);
int16_t PCM_GET_WORK_LIB_ID();
// The work library's path: the project directory, `lib\` and the project's name.
int16_t GET_WORK_LIB_NAME(const char* pdf, char* out);

// The project directory, ending in a backslash.
int16_t GET_PROJECT_DIR(char* out, const char* pdf);
int16_t PCM_GET_PROJECT_DIR(char* out);
// The project's name, cut to fit kProjectNameSize bytes.
int16_t PCM_GET_PROJECT_NAME(char* out);

// The full name of the file that `key` stands for in a file-list group. `extension` (with its dot) is added
// when the key has none.
int16_t GET_FULL_FILENAME(const char* section, const char* key, const char* extension, char* out,
                          const char* pdf);
int16_t PCM_GET_FULL_FILENAME(const char* section, const char* key, const char* extension, char* out);
// The full name of the file that a numbered key of group `project` names. `extension` (0 to 33) picks the
// default extension from the environment's table.
int16_t GET_FROM_PROJECT_GROUP_FILENAME(char* out, int16_t key, int16_t extension, const char* pdf);
// The project's contents file (by default `.prj`) and its netlist (by default `.klb`).
int16_t PCM_GET_CONTENTS_FILENAME(char* out);
int16_t PCM_GET_NETLIST_FILENAME(char* out);
// Enters a file into a file-list group.
int16_t PCM_ADD_RESOURCE(const char* section, const char* path);

// Deletes all keys of a group.
int16_t CLEAR_GROUP(int16_t group, const char* pdf);
int16_t PCM_CLEAR_GROUP(int16_t group);
// Copies all keys of a group, with values cut to 127 characters. Both files must be named.
int16_t COPY_GROUP(int16_t group, const char* destination, const char* source);
// Copies the known tool settings of a group from kGroupVdsConfig to kGroupLmConfig; 1 when there were any.
int16_t PCM_COPY_CONFIG_GROUP(int16_t group, const char* destination, const char* source);

// ---- Path texts -----------------------------------------------------------------------------------------
// The caller's buffer must have room for the result.

// Appends a backslash unless `path` ends with one. Null is accepted.
void ADD_BACKSLASH(char* path);
// Appends `extension` to a name that has none. For one that has, answers that extension's length.
int16_t ADD_EXTENSION(char* name, const char* extension);
// Cuts the extension off; 0 when there was none.
int16_t DEL_EXT(char* name);
// Composes a path; null and empty parts are skipped.
void MAKE_PATH(char* out, const char* drive, const char* directory, const char* name, const char* extension);
// Splits a path; null outputs are skipped. `drive` holds 3 bytes, the others up to kPathPartSize.
void SPLIT_PATH(const char* path, char* drive, char* directory, char* name, char* extension);

// ---- Project integrity ----------------------------------------------------------------------------------

// Removes the entries of files that no longer exist. `kind` 1: the simulator's groups; 2: the schematic
// editor's; 3 to 5: none; 6 to 9: the sources and their work file; any other: all. Fails, with
// kErrorNoProjectDirectory, only when the project directory is missing.
int16_t PCM_CHECK_PROJECT_INTEGRITY(const char* pdf, int16_t kind, int16_t unused1, int16_t unused2,
                                    int16_t* error);
// The same for one group, whose files have `extension`. Always 1, with error 0.
int16_t CHECK_RESOURCES(const char* pdf, int16_t group, const char* extension, int16_t* error);
// Whether the project directory exists.
int16_t CHECK_PROJECT_DIR(const char* pdf);
// Always 1, with error 0.
int16_t PCM_CHECK_SYSTEM_INTEGRITY(int16_t* error);
// Whether the low bytes of the two versions are equal.
int16_t VERIFY_VERSION(int16_t unused1, int16_t version, int16_t unused2, int16_t other_version);

// ---- Command lines and file headers ---------------------------------------------------------------------

// Splits `line` at blanks into blocks of MEM_ZQS: argv[0] is the program's file name, the tokens follow.
// *count is argv's capacity on entry and the number of entries on return; an empty line gives 0 although
// argv[0] is filled. Answers 0, with count 0 and nothing allocated, when the tokens do not fit.
int16_t PARSE_CMD_LINE(uint16_t instance, const char* line, int16_t* count, char** argv);
// Frees the first `count` entries and sets them to null.
void FREE_CMD_LINE(int16_t count, char** argv);

// The header record at the start of the environment's binary files, 17 bytes as in the file.
struct [[gnu::packed]] MET_RECORD {
  uint8_t marker;  // 0: the file has a record
  int16_t first;
  int16_t second;
  int32_t third;
  uint8_t day;
  uint8_t month;  // from 0
  int16_t year;   // modulo 100
  uint8_t hour;
  uint8_t minute;
  int16_t reserved;
};

// Reads the record of a file opened through BLOBKEEP. A file without one answers 1 and leaves `out` alone.
int16_t PCM_GET_MET(int16_t file, MET_RECORD* out, int32_t unused);
// Writes a record with the local time at the file's position, unless the low byte of `marker` is set.
int16_t PCM_SET_MET(int16_t file, int16_t marker, int16_t first, int16_t second, int32_t third);

// These do nothing.
void PCM_RESERVED_26();
void PCM_RESERVED_27();
void PCM_RESERVED_28();
void PCM_RESERVED_29();
void PCM_RESERVED_30();

// ---- Progress windows -----------------------------------------------------------------------------------
// Create one, count steps or set percentages, poll for a break between units of work, destroy it.

// One of at most ten progress windows. Every function ignores a slot that holds none.
using PROGRESS_SLOT = int16_t;

// Opens a progress window near `parent` (0: the desktop), or answers kNoProgressSlot. A null `button_label`
// reads "Cancel". `total` steps make 100 %; with 0 the caller sets the percentage. `granularity` (1 to 25)
// is the least change in percent that a step shows.
PROGRESS_SLOT CREATE_QPROGRESS_WINDOW(uint16_t parent, const char* caption, const char* text,
                                      int16_t has_button, const char* button_label, uint32_t total,
                                      int16_t granularity);
// The same with granularity 1.
PROGRESS_SLOT CREATE_PROGRESS_WINDOW(uint16_t parent, const char* caption, const char* text,
                                     int16_t has_button, const char* button_label, uint32_t total);
// Closes the window and frees its slot.
void DESTROY_PROGRESS_WINDOW(PROGRESS_SLOT slot);
// Replace the line of text or the caption; null changes nothing.
void MODIFY_PROGRESS_TEXT(PROGRESS_SLOT slot, const char* text);
void MODIFY_PROGRESS_CAPTION(PROGRESS_SLOT slot, const char* caption);
// Starts again at 0 % with a new total.
void RESET_PROGRESS_BAR(PROGRESS_SLOT slot, uint32_t total);
// Sets the percentage (0 to 100, else nothing happens) and, unless it is null, the text. Steps are ignored
// from then on, until the bar is reset.
void SET_PROGRESS_DATA(PROGRESS_SLOT slot, const char* text, int16_t percent);
// Count one step, or `steps` steps, of the total.
void STEP_COMPLETED(PROGRESS_SLOT slot);
void SKIP_STEPS(PROGRESS_SLOT slot, uint32_t steps);
// Dispatches the application's pending messages and answers whether the user has cancelled. A window
// without a button answers 0 at once.
int16_t USER_BREAK_REQUESTED(PROGRESS_SLOT slot);
// The slot's window, 0 when there is none.
uint16_t GET_PROGRESS_HWND(PROGRESS_SLOT slot);
// The window procedure of class "PexinProgressClass".
int32_t PROGRESS_WND_PROC(uint16_t window, uint16_t message, int16_t wparam, int32_t lparam);

// ---- Object attributes ----------------------------------------------------------------------------------
// Output texts hold kAttributeSize bytes. The library that a call opens stays open.

// The value of a library object's own attribute or, when it has none of that name, of one of its pins'. `out`
// is left alone when there is neither.
int16_t PCM_GET_OBJECT_ATTRIBUTE(int16_t library, const char* object, const char* attribute, char* out);
// Describes a macro: what it is ("SCHEMATIC" or its $DEF), its source file, whether a second schematic file
// exists, whether it has no source, and its object type. Every output may be null. `flags`: kMacro...
// Answers 0 when a call of the library manager fails.
int16_t PCM_GET_MACRO_DESC(int16_t library, const char* macro, char* description, char* file,
                           int16_t* second_schematic, int16_t* no_source, int16_t* type, int16_t flags);

// ---- File services for long names -----------------------------------------------------------------------

// Fills `out` (the low 16 bits of `size` bytes) with the short form of the path's last component. Answers
// the length of the whole short path, 0 when the file does not exist; without 32-bit services, the length
// of `out`.
int32_t GETSHORTPATHNAME32(const char* path, char* out, int32_t size);
// Fills `out` with the last component as the directory spells it and answers its length; 0 when the file
// does not exist.
int32_t GETFULLPATHNAME32(const char* path, char* out, int32_t size);
// Creates an empty file. An existing one is emptied, or with `fail_if_exists` left alone.
int16_t CREATEFILE32(const char* path, int16_t fail_if_exists);
// Copies a file. An existing `copy` is replaced, or with `fail_if_exists` left alone and the call fails.
int16_t COPYFILE32(const char* existing, const char* copy, int16_t fail_if_exists);
// The memory file that a LogiBLOX module file names, `.mem` by default; 0 when it names none.
int16_t GETMEMFROMMODFILE(const char* module_file, char* out);

// ---- Drawing and assertions -----------------------------------------------------------------------------

// Draws a frame `depth` lines deep: left and top with the first pen, right and bottom with the second.
// The pen selected before is selected again; answers the second pen.
uint16_t CONCAVE_BOX(uint16_t canvas, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t depth,
                     uint16_t first_pen, uint16_t second_pen);
// When `condition` is 0, shows a message box and ends the process.
void WINASSERT(int16_t condition, int32_t unused1, int32_t unused2);
// Shows the failed assertion in a message box and ends the process with status 13.
[[noreturn]] void WIN_ASSERT(const char* expression, const char* file, int16_t line);

}  // extern "C"
