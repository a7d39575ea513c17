#pragma once

#include <cstdint>

#include "platform/window.h"
#include "shared/synthesis.h"

namespace pexin::synthesis {

using platform::WindowHandle;

// The runner gives kSuccess for every tool that ran to its end; kWarnings comes from reading its log.
enum class ToolResult : int32_t {
  kSuccess = H2X_SUCCESS,
  kWarnings = H2X_WARNINGS,
  kFailure = H2X_FAILURE,
  kUpToDate = H2X_UP_TO_DATE,
  kUserBreak = H2X_USER_BREAK,
};

constexpr bool Failed(ToolResult result) {
  return result == ToolResult::kFailure || result == ToolResult::kUserBreak;
}

// Callers may pass any number.
enum class Language : int32_t {
  kAbel = H2X_ABEL,
  kVhdl = H2X_VHDL,
  kVerilog = H2X_VERILOG,
  kOpen = H2X_ANY_LANGUAGE,
};

}  // namespace pexin::synthesis
