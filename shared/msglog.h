// Q48LOG: typed message lines for the file "Q48.log" and the project manager's status line.
#pragma once

#include <cstdint>

// Decides the prefix of a log entry. Any other value is allowed and gives no prefix.
enum LogMessageType : uint32_t {
  LOG_ER = 0,  // "ER: ", an error
  LOG_WR = 1,  // "WR: ", a warning
  LOG_CM = 2,  // "CM: ", information
  LOG_I1 = 3,  // "I1: ", the start or end of an outside task
  LOG_I2 = 4,  // "I2: "
  LOG_I3 = 5,  // "I3: "
};

extern "C" {

// Names the project manager's window, to which every later message is passed as a status line. 0 turns that
// off again. The handle is not checked.
void Q48Log_SetPCMHwnd(uint32_t window);

// Appends the prefix of `type` and `text` to "Q48.log" in the current directory. No line end is added.
void WriteMessageToLog(uint32_t type, const char* text);

// Collects text that arrives in pieces and writes each complete line as a LOG_CM message.
void WriteStringToLog(const char* text);
}
