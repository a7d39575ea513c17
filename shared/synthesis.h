// Q48_SYN: synthesises HDL sources with outside tools, checks their syntax, edits the tools' options and
// makes library macros.
//
// A source that is a sheet of the current project is handled together with the whole project, whose options
// are in "current.pdf"; any other source alone, with its options in the ".opt" file beside it. The lower-case
// functions choose between the two; the mixed-case ones do the single-source form, the _Multi ones the
// project form. Out buffers hold H2X_PATH_SIZE bytes. A call returns when its tool has ended, and serves the
// caller's windows meanwhile. Progress goes to the project manager as status lines (shared/pcm_mailbox.h).
#pragma once

#include <cstdint>

inline constexpr int32_t H2X_PATH_SIZE = 260;

enum H2X_Result : int32_t {
  H2X_SUCCESS = 1,
  H2X_WARNINGS = 2,
  H2X_FAILURE = 3,
  H2X_UP_TO_DATE = 4,  // Macros only: the netlist of a source that is not VHDL needed no new run.
  H2X_USER_BREAK = 5,
};

enum H2X_Language : int32_t {
  H2X_ABEL = 0,
  H2X_VHDL = 1,
  H2X_VERILOG = 2,
  H2X_ANY_LANGUAGE = 5,  // Tool lists only: the caller leaves the language open.
};

extern "C" {

// Synthesises `source`, or the project that it is a sheet of, and returns an H2X_Result. `error_file`
// receives the path of the error list, which exists only when the run had something to say. For a project,
// `first_error` receives the file that the first message is about.
int32_t H2X_compile(uint32_t caller, const char* source, char* error_file, char* first_error);
// The same for the current project. `language_hint` is the sheet that the user asked from, if any.
int32_t H2X_Compile_Multi(uint32_t caller, char* error_file, char* first_error, const char* language_hint);

// Checks the syntax of `source` and returns an H2X_Result; `error_file` receives the path of the messages.
int32_t H2X_Check_Syntax(uint32_t caller, int32_t language, const char* source, char* error_file);
// Whether the synthesis tool (1) or the environment's own VHDL compiler (0) checks the syntax of `source`.
int32_t H2X_get_check_synt_mode(const char* source);
void H2X_set_check_synt_mode(int32_t mode, const char* source);

// Shows the option sheet of the tool chosen for `source`. Not 0 when the user confirmed it.
int32_t H2X_options(uint32_t caller, const char* source, int32_t unused);
// The same for the current project: `mode` 0 for the compile options, 2 for those of ABEL test vectors.
int32_t H2X_Options_Multi(uint32_t caller, const char* source, int32_t mode);
// Fills `option_file` with the path of the file that holds the options of `source`.
void H2X_get_optfile(char* option_file, const char* source);

// Opens the log of the last run in the report browser, or warns that there is none.
void H2X_view_log(uint32_t caller, const char* source);
void H2X_ViewLog(uint32_t caller, const char* source);
void H2X_ViewLog_Multi(uint32_t caller);

// Fills a combo box with the tools that suit the language and the project, and selects the chosen one.
// H2X_InitCompilerList returns the selected position, or -1. H2X_ANY_LANGUAGE means the language of `source`;
// H2X_InitCompilerList_Multi changes it to H2X_VHDL.
void H2X_init_comp_list(uint32_t combo_box, const char* source, int32_t language);
int32_t H2X_InitCompilerList(uint32_t combo_box, const char* source, int32_t language);
void H2X_InitCompilerList_Multi(uint32_t combo_box, int32_t* language);

// Stores the chosen tool by its name in that list. A single source's choice becomes the project's too.
void H2X_sel_comp(const char* source, const char* display_name);
void H2X_SelectCompiler(const char* source, const char* display_name);
void H2X_SelectCompiler_Multi(const char* display_name);

// 1 when the current project has a tool for the language, else 0.
int32_t IsSynthesisToolAvailable(int32_t language);
int32_t IsCheckSyntaxToolAvailable(int32_t language);

// Fills `error_file` with the path of the error list, and leaves that file empty. H2X_Get_Err_File returns 1,
// or 0 when the file cannot be created.
void H2X_get_err_file(const char* source, char* error_file);
int32_t H2X_Get_Err_File(const char* source, char* error_file);
void H2X_Get_Err_File_Multi(char* error_file);

// Synthesises `source` unless its netlist is up to date, then asks the window `target` to make or update a
// library macro from the netlist, in the name of `sender` (a PcmSender). `server` is the caller's window,
// whose handle goes along with the request; `description` is the macro's comment. H2X_UpdateMacro names the
// macro to update by its library id `lid` and object id `oid`. Returns an H2X_Result; no request is made
// after a failure or a break.
int32_t H2X_CreateMacro(uint32_t server, uint32_t target, const char* source, char* error_file,
                        int32_t sender, const char* description);
int32_t H2X_UpdateMacro(uint32_t server, uint32_t target, const char* source, char* error_file,
                        int32_t sender, const char* description, int32_t lid, int32_t oid);
// The library and object ids in the mailbox when the latest macro request was about `source`, else 0 and 0.
void H2X_GetIds(const char* source, int32_t* lid, int32_t* oid);
}
