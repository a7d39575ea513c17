// HDLGUIDE: the environment's HDL design wizard.
#pragma once

#include <cstdint>

extern "C" {

enum HDL_ASSIST_MODE : int32_t { HDL_ASSIST_NEW = 4, HDL_ASSIST_EDIT = 5 };
enum HDL_ASSIST_RESULT : uint16_t { HDL_ASSIST_CANCELLED = 0, HDL_ASSIST_DONE = 1 };

// Runs the wizard modally. `text` is a buffer of `size` bytes: with HDL_ASSIST_DONE it receives the path of
// the design's source, and with HDL_ASSIST_EDIT it brings the path to start from.
uint16_t HDLAssist(int32_t window, int32_t mode, char* text, int32_t size);

}  // extern "C"
