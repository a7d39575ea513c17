/*
 * Starts a tool, waits behind a RunningDialog and turns the way the run ended into a ToolResult.
 * RunTool() picks between ExecWait(), which asks before it breaks a run, and ExecTracked(), which
 * also serves the DOS routes through DosRun. RunAndWaitForMessage() is the Win32s variant that a
 * registered message can end. It shares the tracked_program mark with ExecTracked(), so that
 * neither starts a tool while such a run is open. A break from any of the three passes through
 * RecordBreak() into the error file.
 */
#include "synthesis/runner/runner.h"

#include <chrono>
#include <optional>

#include "msglog/mailbox.h"
#include "platform/events.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/scope_exit.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/user_interface.h"
#include "support/paths.h"
#include "support/profile.h"
#include "synthesis/core/environment.h"
#include "synthesis/core/error_file.h"
#include "synthesis/core/library_state.h"
#include "synthesis/core/texts.h"
#include "synthesis/runner/dos_run.h"
#include "synthesis/runner/running_dialog.h"

namespace pexin::synthesis {
namespace {

using platform::Format;
using platform::Process;

constexpr std::chrono::milliseconds kTailInterval{100};
// How long a tool has to end by itself after an interrupt.
constexpr std::chrono::seconds kInterruptGrace{1};
constexpr platform::MessageId kTimeChangeMessage = 0x001E;

struct RunnerState {
  std::string action_text;
  std::string script_log_name;
  // The program of the open tracked run. A host may call us again from inside a wait.
  std::optional<std::string> tracked_program;
};

// One state for the whole process. The texts set by SetProgressText() and SetDosOutputLogName()
// stay in force until they are set again.
RunnerState& Runner() {
  static RunnerState state;
  return state;
}

bool IsWin32s() { return platform::CurrentPlatformKind() == platform::PlatformKind::kWin32s; }

// A signal to the program that owns the run breaks it off as the user would.
bool Interrupted() { return platform::CaughtInterrupt() != 0; }

bool Stopped(const RunningDialog& dialog) { return dialog.cancel_requested() || Interrupted(); }

// The tool of a run that was broken off.
void EndBrokenOff(Process& process) {
  // After an interrupt the tool gets one second to end by itself; after Cancel it is killed at
  // once. The interrupt is tested first, so it decides when both have happened.
  if (Interrupted()) {
    process.End(kInterruptGrace);
  } else {
    process.Kill();
  }
}

RunningDialog::Contents DialogFor(const Command& command, WindowHandle owner,
                                  RunningDialog::TextControl form) {
  return {owner, command.program_name(), Runner().action_text, form};
}

void ShowRunnerError(WindowHandle owner, const std::string& text) {
  platform::User().ShowMessage(
      {.owner = owner, .caption = TitleOf(owner), .text = text, .icon = platform::Icon::kError});
  PostStatusToPcm(StatusCode::kError, text);
}

std::string_view StartFailureReason(const Command& command, platform::Error error) {
  switch (error) {
    case platform::Error::kNoMemory:
      return "Out of memory";
    case platform::Error::kNotFound: {
      const std::string_view directory = platform::DirectoryPart(command.program());
      // A bare name, or a directory that exists, leaves only the file to blame. For C:\tools\x.exe
      // without a directory C:\tools the answer is "Path not found".
      return directory.empty() || platform::DirectoryExists(directory) ? "File not found" : "Path not found";
    }
    case platform::Error::kNotExecutable:
      return "Invalid .EXE file";
    default:
      return "Unknown error";
  }
}

ToolResult ReportStartFailure(std::string_view format, const Command& command, WindowHandle owner,
                              platform::Error error) {
  ShowRunnerError(owner, Format(format, command.text()));
  PostStatusToPcm(StatusCode::kError, StartFailureReason(command, error));
  return ToolResult::kFailure;
}

bool TaskStillOpen(WindowHandle owner) {
  if (!Runner().tracked_program) return false;
  ShowRunnerError(owner, Format(text::kCloseFirst, *Runner().tracked_program));
  return true;
}

// Marks a tracked run as open until the result is destroyed.
auto OpenTrackedRun(const Command& command) {
  // The caller must keep the returned guard in a named variable; a discarded one would clear the
  // mark at once.
  Runner().tracked_program = command.program_name();
  return platform::ScopeExit([] { Runner().tracked_program.reset(); });
}

// False when the time ran out first.
bool WaitForEndOrCancel(Process& process, const RunningDialog& dialog,
                        std::optional<std::chrono::milliseconds> timeout = std::nullopt) {
  // The caller has to test afterwards what ended the wait, since an end, a Cancel, an interrupt
  // and an announced end all give true.
  return platform::WaitUntil([&] { return process.Poll() || Stopped(dialog) || dialog.end_announced(); },
                             {.process = &process, .timeout = timeout});
}

// Forwards everything that the tool printed, also after its end, unless the run is broken off. The tool is
// collected meanwhile, so that what it left running ends with it.
void FollowDosRun(Process& process, DosRun& dos, const RunningDialog& dialog) {
  // The turn that sees the end still empties the log once more before the loop stops, so the last
  // lines are not lost. In window mode ForwardOutput() gives false and the loop merely waits.
  for (bool ended = false; !ended && !Stopped(dialog);) {
    ended = WaitForEndOrCancel(process, dialog, kTailInterval);
    // One line at a time, with events pumped in between, so that a Cancel takes effect in the
    // middle of a long output.
    while (!Stopped(dialog) && dos.ForwardOutput()) {
      process.Poll();
      platform::PumpEvents();
    }
  }
}

// A tool that crashed may have left a netlist that looks finished.
// So may one whose end the host's collecting or ignoring of children kept from us.
ToolResult JudgeEnd(const Command& command, Process& process) {
  const platform::ExitStatus end = process.Poll().value_or(platform::ExitStatus{});
  if (end.unknown) {
    PostStatusToPcm(StatusCode::kError, Format(text::kEndUnknown, command.program_name()));
    return ToolResult::kFailure;
  }
  if (end.signal == 0) return ToolResult::kSuccess;
  PostStatusToPcm(StatusCode::kError, Format(text::kEndedBySignal, command.program_name(), end.signal));
  return ToolResult::kFailure;
}

ToolResult ExecWait(const Command& command, WindowHandle owner) {
  if (Interrupted()) return ToolResult::kUserBreak;
  PostStatusToPcm(StatusCode::kInformation, Format(text::kExecute, command.text()));
  auto process = command.Start();
  if (!process) {
    PostStatusToPcm(StatusCode::kError, Format(text::kCannotExecuteCommand, command.text()));
    return ToolResult::kFailure;
  }

  RunningDialog dialog(DialogFor(command, owner, RunningDialog::kProcessText));
  for (;;) {
    WaitForEndOrCancel(*process, dialog);
    if (Interrupted()) break;
    // The end is tested before the question, so a tool that finished just as Cancel was pressed is
    // judged by its end and nobody is asked.
    if (process->Poll()) return JudgeEnd(command, *process);
    // The tool stands still while the question is open. On No, the request has to be cleared
    // before the next wait, which would otherwise return at once and ask again.
    process->Suspend();
    if (AskYesNo(dialog.window(), text::kBreakQuestion, text::kBreakCaption)) break;
    dialog.DismissCancel();
    process->Resume();
  }
  EndBrokenOff(*process);
  // Hosts may take this broadcast as the sign of a break.
  for (const WindowHandle window : platform::TopLevelWindows())
    platform::Post(window, {.id = kTimeChangeMessage});
  return ToolResult::kUserBreak;
}

// The locals are destroyed in reverse order: the process object and the dialog go first, then dos
// with its files, and last the mark held by open_run. Keep the declarations in this order, so that
// the run counts as open until its files are gone.
ToolResult ExecTracked(const Command& command, WindowHandle owner, Route route) {
  if (Interrupted()) return ToolResult::kUserBreak;
  if (TaskStillOpen(owner)) return ToolResult::kFailure;
  const auto open_run = OpenTrackedRun(command);
  PostStatusToPcm(StatusCode::kInformation, Format(text::kExecute, command.text()));

  const bool via_dos = route != Route::kDirect;
  // Output goes to the project manager unless DOS tools print into their own window, so on that
  // path the manager, if found, owns the dialog.
  const WindowHandle manager = via_dos && !IsDosWindowMode() ? mailbox::FindProjectManager() : 0;
  std::optional<DosRun> dos;
  std::optional<RunningDialog> dialog(
      std::in_place, DialogFor(command, manager ? manager : owner, RunningDialog::kTrackedText));
  if (via_dos) dos.emplace(command, route == Route::kDosWithXact, Runner().script_log_name);
  if (dos && !dos->Prepare(LibraryDirectory())) return ToolResult::kFailure;

  auto process = dos ? dos->Start() : command.Start();
  if (!process) {
    // Closes the dialog before the error box opens, which belongs to the caller's window.
    dialog.reset();
    return ReportStartFailure(text::kCannotExecuteCommand, command, owner, process.error());
  }
  PostStatusToPcm(StatusCode::kTask, Format(text::kStartTask, command.program_name(), process->id()));
  if (dos) {
    FollowDosRun(*process, *dos, *dialog);
  } else {
    WaitForEndOrCancel(*process, *dialog);
  }

  // A stop is tested before the end, unlike a Cancel in ExecWait(): if one was requested, the run
  // is reported as a break even when the tool has just finished.
  if (Stopped(*dialog)) {
    EndBrokenOff(*process);
    PostStatusToPcm(StatusCode::kWarning, Format(text::kCancelTask, command.text(), process->id()));
    return ToolResult::kUserBreak;
  }
  PostStatusToPcm(StatusCode::kTask, Format(text::kEndTask, process->id()));
  return JudgeEnd(command, *process);
}

ToolResult RunAndWaitForMessage(const Command& command, WindowHandle owner, std::string_view message_name) {
  if (Interrupted()) return ToolResult::kUserBreak;
  PostStatusToPcm(StatusCode::kInformation, Format(text::kExecute, command.text()));
  if (TaskStillOpen(owner)) return ToolResult::kFailure;
  const platform::MessageId end_message = platform::RegisterMessage(message_name);
  if (end_message == 0) {
    ShowRunnerError(owner, Format(text::kCannotRegister, message_name));
    return ToolResult::kFailure;
  }
  auto process = command.Start();
  if (!process) return ReportStartFailure(text::kCannotExecute, command, owner, process.error());

  const auto open_run = OpenTrackedRun(command);
  // Only here does the dialog get an end message, so only here can end_announced() finish a wait.
  const RunningDialog dialog(DialogFor(command, owner, RunningDialog::kTrackedText), end_message);
  WaitForEndOrCancel(*process, dialog);
  if (Stopped(dialog)) {
    EndBrokenOff(*process);
    PostStatusToPcm(StatusCode::kWarning, Format(text::kTaskCanceled, command.text()));
    return ToolResult::kUserBreak;
  }
  PostStatusToPcm(StatusCode::kInformation, Format(text::kEndNamedTask, command.text()));
  // The message may come while the process still runs. The process is then let go and the run
  // counted as a success, since there is no exit status to judge.
  if (process->Poll()) return JudgeEnd(command, *process);
  process->Detach();
  return ToolResult::kSuccess;
}

ToolResult RecordBreak(ToolResult result, const RunContext& context) {
  if (result == ToolResult::kUserBreak) {
    ReportToolError(StatusCode::kWarning, text::kUserBreak, context.file, context.error_file);
  }
  return result;
}

}  // namespace

void SetProgressText(std::string_view text) { Runner().action_text = text; }

void SetDosOutputLogName(std::string_view name) { Runner().script_log_name = name; }

ToolResult RunTool(const Command& command, const RunContext& context, Route route) {
  // Without a project manager nobody would receive the tool's output, so the DOS route falls away
  // and, except under Win32s, ExecWait() does the run.
  if (mailbox::FindProjectManager() == 0) route = Route::kDirect;
  if (route != Route::kDirect || IsWin32s()) return RunToolTracked(command, context, route);
  return RecordBreak(ExecWait(command, context.owner), context);
}

ToolResult RunToolTracked(const Command& command, const RunContext& context, Route route) {
  const ToolResult result = ExecTracked(command, context.owner, route);
  // Prepare() brought the project manager to the front; this gives the place back to the caller's
  // window.
  if (route != Route::kDirect) platform::BringToTop(context.owner);
  return RecordBreak(result, context);
}

ToolResult RunToolWithMessage(const Command& command, const RunContext& context,
                              std::string_view message_name) {
  if (!IsWin32s()) return RunTool(command, context);
  return RecordBreak(RunAndWaitForMessage(command, context.owner, message_name), context);
}

ToolResult RunToolThroughManager(const Command& command, Route route, std::string_view output_file,
                                 WindowHandle owner, std::string_view source_label) {
  const RunContext context{owner, support::GetProjectDir() + std::string(platform::NamePart(source_label)),
                           std::string(output_file)};
  if (route != Route::kDirect) return RunTool(command, context, route);

  if (IsWin32s()) {
    if (!mailbox::RequestRunProgram(State().StatusSender, command.text())) return ToolResult::kFailure;
  } else if (const ToolResult result = RunTool(command, context); Failed(result)) {
    return result;
  }
  // A file that cannot be read counts as empty text: it gives no status lines and does not change
  // the result.
  const std::string output = platform::ReadFileText(output_file).value_or("");
  for (const std::string_view line : platform::Lines(output)) PostStatusToPcm(StatusCode::kInformation, line);
  return ToolResult::kSuccess;
}

}  // namespace pexin::synthesis
