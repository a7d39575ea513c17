// The mailbox through which programs talk to the project manager.
//
// A request has two steps. The writer stores its data as keys of section "APP_48" of "current.pdf", then
// sends WM_PCM_REQUEST to the project manager's window with a sender code as first parameter and a request
// code as second. The project manager reads the keys while it handles the message. Keys stay until a later
// request overwrites them. msglog/mailbox.h has the writers.
#pragma once

#include <cstdint>

inline constexpr uint32_t WM_PCM_REQUEST = 0x0590;

enum PcmSender : int32_t {
  PCM_SENDER_SYNDRIVE = 4,
  PCM_SENDER_FSM = 20,          // State-machine designs, and every line of the message log.
  PCM_SENDER_HDL = 21,          // Every other design, and the report browser.
  PCM_SENDER_TOOL_OUTPUT = 22,  // Lines that a DOS tool printed.
};

enum PcmRequest : int32_t {
  PCM_REQ_MESSAGE = 2,        // Show a status line.
  PCM_REQ_MACRO_UPDATED = 3,  // Update a library macro from a netlist.
  PCM_REQ_MACRO_CREATED = 5,  // Make a library macro from a netlist.
  PCM_REQ_FIND = 7,           // Search the project's files.
  PCM_REQ_PROCESS_DONE = 8,   // A build has ended. Posted, and without keys.
  PCM_REQ_RUN_PROGRAM = 10,   // Run a program and answer in "winexec".
};

namespace pexin::mailbox {

inline constexpr char kProjectManagerClass[] = "PEXIN-CD - Project Configuration Manager";
inline constexpr char kSection[] = "APP_48";

// PCM_REQ_MESSAGE
inline constexpr char kTextKey[] = "inter_txt";
inline constexpr char kCodeKey[] = "inter_code";

// PCM_REQ_MACRO_CREATED and PCM_REQ_MACRO_UPDATED
inline constexpr char kMacroFileKey[] = "$FILE";
inline constexpr char kMacroKindKey[] = "$DEF";
inline constexpr char kLibraryIdKey[] = "lid";
inline constexpr char kObjectIdKey[] = "oid";
inline constexpr char kNetlistKey[] = "source";
inline constexpr char kNetlistFormatKey[] = "format";
inline constexpr char kDescriptionKey[] = "description";
inline constexpr char kServerWindowKey[] = "server_hwnd";

// PCM_REQ_FIND
inline constexpr char kFindKey[] = "find";

// PCM_REQ_RUN_PROGRAM. The answer is 0 when the program did not start; the writer waits while it is missing
// or kAnswerPending.
inline constexpr char kModuleKey[] = "module";
inline constexpr char kCommandLineKey[] = "cmd_line";
inline constexpr char kAnswerKey[] = "winexec";
inline constexpr int kAnswerPending = 2;

}  // namespace pexin::mailbox
