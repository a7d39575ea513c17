// Runs one outside tool to its end, behind a dialog whose Cancel button breaks the run. The caller's windows
// stay alive meanwhile. The runner does not judge the tool's work, and ignores its exit code.
#pragma once

#include <string>
#include <string_view>

#include "synthesis/core/types.h"
#include "synthesis/runner/command.h"

namespace pexin::synthesis {

enum class Route {
  kDirect,
  // With a batch file in the current directory, and what the tool prints passed on to the project manager.
  // Without a project manager this is kDirect.
  kDos,
  // The same, with the Xilinx tools' environment.
  kDosWithXact,
};

// Where the DOS routes leave what the tool printed, in the current directory.
inline constexpr std::string_view kDosOutputLog = "outmsg.log";

struct RunContext {
  WindowHandle owner = 0;
  // A break is recorded in `error_file` as a message about `file`.
  std::string file;
  std::string error_file;
};

// The text that the dialog shows in later runs.
void SetProgressText(std::string_view text);
// The log that "abl7000.bat" writes by itself in later runs.
void SetDosOutputLogName(std::string_view name);

// kSuccess when the tool has ended, kFailure when it did not start or died, kUserBreak. A signal that the
// program which owns the run defers (platform::InterruptDeferral) breaks the run off as the user does, and no
// tool starts after it.
ToolResult RunTool(const Command& command, const RunContext& context, Route route = Route::kDirect);

// The same, always as a tracked run: its start and end are announced, Cancel asks no question, and it is
// refused while another tracked run is open.
ToolResult RunToolTracked(const Command& command, const RunContext& context, Route route = Route::kDirect);

// For a tool that, under Win32s, announces its end with that registered message.
ToolResult RunToolWithMessage(const Command& command, const RunContext& context,
                              std::string_view message_name);

// For the steps of a configuration build. Under Win32s the project manager starts what is not a DOS program.
// Such a program's `output_file`, if any, is passed on as status lines afterwards.
ToolResult RunToolThroughManager(const Command& command, Route route, std::string_view output_file,
                                 WindowHandle owner, std::string_view source_label);

}  // namespace pexin::synthesis
