// Lines for the host's message log, trace lines, and the few message boxes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "library/core/modes.h"
#include "library/core/status.h"
#include "library/core/texts.h"
#include "platform/format.h"
#include "shared/memory.h"

namespace pexin::library {

enum class Kind : int16_t {
  kCopyReport = 0,
  kError = 2,
  kWarning = 3,
  kInformation = 4,
  kLog = 5,
  kCloseError = 8,
};

// One log line; Status::Ok stands for no number. Silent while a record call is under way.
void Lm_Message(Kind kind, Status number, std::string_view text);

// The number's text, with the argument in the place of its "%s". These all return the number.
using MessageArgument = std::optional<std::string_view>;
Status Show_Lm_Message(Kind kind, Status number, MessageArgument argument = std::nullopt);
Status Lm_Error(Status number, MessageArgument argument = std::nullopt);
Status Lm_Warning(Status number, MessageArgument argument = std::nullopt);
Status Lm_Info(Status number, MessageArgument argument = std::nullopt);

// For the texts that take other arguments than one "%s".
template <typename... Arguments>
Status ShowFormatted(Kind kind, Status number, const Arguments&... arguments) {
  Lm_Message(kind, number, platform::Format(Load_Text(number), arguments...));
  return number;
}

// A formatted line without a number.
template <typename... Arguments>
void Lm_Report_Kind(Kind kind, std::string_view format, const Arguments&... arguments) {
  Lm_Message(kind, Status::Ok, platform::Format(format, arguments...));
}

template <typename... Arguments>
void Lm_Log(std::string_view format, const Arguments&... arguments) {
  Lm_Report_Kind(Kind::kLog, format, arguments...);
}

void WriteTraceLine(std::string_view text);

// A line that names the calling application; only in trace mode.
template <typename... Arguments>
void Trace_Print(std::string_view format, const Arguments&... arguments) {
  if (Modes().trace) WriteTraceLine(platform::Format(format, arguments...));
}

// True when the user agrees to overwrite the object.
bool Ask_Overwrite(std::string_view name);
// The same text with only an OK button.
void Tell_Object_Exists(std::string_view name);

// A zero-filled block for a caller, or null after the message for Status::NoMemory.
void* Alloc_Zeroed(size_t size);

template <typename T>
memory::UniqueBlock<T> AllocateBlock(size_t size) {
  return memory::UniqueBlock<T>(static_cast<T*>(Alloc_Zeroed(size)));
}

}  // namespace pexin::library
