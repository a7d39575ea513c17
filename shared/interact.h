// INTERACT: the environment's module that shows messages and keeps the host's message log.
//
// Our stand-in writes both to standard error unless the host has installed a sink.
#pragma once

#include <cstdint>

extern "C" {

// A message for the user. It is read during the call only.
struct INTERACT_MSG {
  int16_t source;    // who speaks: pexin::interact::kSource...
  int16_t box_kind;  // how the host frames it: pexin::interact::kBox...
  int16_t severity;  // pexin::interact::kSeverity...
  const char* text;
};

// Ordinal 1: shows a message.
void INTERACT_SHOW_MESSAGE(const INTERACT_MSG* message);

// Ordinal 5: writes one line of the host's message log. `kind` is one of pexin::interact::kLog...,
// `title` names the sender, `number` is the message number as text, or null.
void INTERACT_LOG_LINE(int16_t kind, const char* title, const char* number, const char* text);

// Where a host wants messages and log lines to go. A null function leaves that half on standard error.
// The functions never receive a null pointer, except `number`.
struct INTERACT_SINK {
  void* context;
  void (*show_message)(void* context, const INTERACT_MSG* message);
  void (*log_line)(void* context, int16_t kind, const char* title, const char* number, const char* text);
};

// For hosts of the stand-in: installs a copy of `sink`; null goes back to standard error.
void INTERACT_SET_SINK(const INTERACT_SINK* sink);

}  // extern "C"

namespace pexin::interact {

inline constexpr int16_t kSourceGeneral = 0;
inline constexpr int16_t kSourceLibraryManager = 6;

inline constexpr int16_t kBoxError = 0;
inline constexpr int16_t kBoxWarning = 1;
inline constexpr int16_t kBoxInformation = 3;

inline constexpr int16_t kSeverityError = 0;
inline constexpr int16_t kSeverityWarning = 1;
inline constexpr int16_t kSeverityInformation = 2;

// The kinds of log line that all senders agree on. The others (0, 1, 5, 6, 8) mean what their sender says.
inline constexpr int16_t kLogError = 2;
inline constexpr int16_t kLogWarning = 3;
inline constexpr int16_t kLogInformation = 4;

}  // namespace pexin::interact
