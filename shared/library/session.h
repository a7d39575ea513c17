// The library manager's sessions, service switches and reserved exports.
#pragma once

#include "shared/library/records.h"

extern "C" {

// Starts a host's use of the library manager and loads the library list. `application` is only traced.
// Answers 0.
int16_t B_BTRVINIT(int16_t application);

// Closes the caller's libraries and stops the record manager. Answers 0.
int16_t B_BTRVSTOP();

// Start and stop the record manager's engine alone; they answer its status.
int16_t BTRVINIT(const char* options);
int16_t BTRVSTOP();

// Closes one library, the oldest that the calling application has open.
LM_STATUS LM_CLOSE_FILES();

// Closes every library that the calling application has open.
LM_STATUS LM_CLOSE_ALL_FILES();

// Turns trace mode or superuser mode over when `name` is its switch name. Answers 1, or 0 for null.
int16_t LM_WRITE_MARK_IN_LIBRARY(const char* name);

// Writes the two words of the library manager's version. Null is left alone.
void LM_GET_LMZQS_VER(int16_t* version);

// Always allows: writes 1 and answers 0.
LM_STATUS LM_CAN_I_DO(const void* unused1, int16_t unused2, int16_t* answer);

// The library also exports, without a declaration here, the entries that a loader calls:
//   int16_t LIBMAIN(uint16_t instance, uint16_t data_segment, uint16_t heap_size, const char* command_line)
// turns superuser mode off, forgets the loaded library list and makes the next B_BTRVINIT read the service
// settings again; it answers 1. `int16_t WEP(int16_t exit_code)` does nothing and answers 1.

// Reserved: these do nothing and answer 0.
void LM_CLOSE_FILES_1();
LM_STATUS LM_CREATE_DIR1(const void* unused);
LM_STATUS LM_CREATE_ID_FILE(const void* unused);
LM_STATUS LM_CREATE_SYS_LIB(const void* unused1, const void* unused2);
LM_STATUS LM_DELETE_MODELS(const void* unused);
LM_STATUS LM_CHECK_LM_INTEGRITY(const void* unused);
LM_STATUS LM_CHK_BTRV_OPTIONS(const void* unused);
LM_STATUS LM_CHECK_DIR();
LM_STATUS LM_CHECK_ID();
LM_STATUS LM_COMPLETE_ID();
LM_STATUS LM_REBUILD(const void* unused1, const void* unused2);
LM_STATUS LM_UPDATE_LIBDIR(const void* unused);
int16_t INFO_DLG(int16_t unused_window, uint16_t unused_message, uint16_t unused_word, int32_t unused_long);

}  // extern "C"
