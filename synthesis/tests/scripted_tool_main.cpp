// The program behind every ScriptedTool. It finds its script by the name that it was started under.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/events.h"
#include "platform/file.h"
#include "platform/path.h"
#include "platform/system.h"
#include "platform/text.h"
#include "synthesis/runner/running_dialog.h"
#include "synthesis/tests/scripted_tool.h"

namespace pexin::synthesis {
namespace {

using Arguments = std::vector<std::string>;

// Appends one line per run, so the runs of several tools add up in the order of their start.
void Record(const std::string& program, const Arguments& arguments) {
  Arguments fields = {program, std::to_string(getpid()), platform::CurrentDirectory()};
  fields.insert(fields.end(), arguments.begin(), arguments.end());
  platform::File::Open(script_format::kRunsFile, platform::Access::kAppend, platform::Creation::kOpenOrCreate)
      ->Write(platform::Join(fields, std::string_view("\0", 1)) + "\n");
}

// The condition is called again and again, and callers rely on that by doing their work inside it:
// Write rewrites its file and PostToDialog retries its message.
void WaitFor(const std::function<bool()>& condition) {
  platform::WaitUntil(condition, {.interval = std::chrono::milliseconds(2)});
}

// File times advance in ticks of some milliseconds, which a test can outrun.
void Write(std::string_view path, std::string_view contents) {
  // Writes the file and returns its new time. The caller repeats this until the time exceeds that
  // of the first write, and so also that of any file written earlier in the same tick.
  const auto write = [&] {
    platform::File::Open(path, platform::Access::kWrite, platform::Creation::kCreateOrEmpty)->Write(contents);
    return platform::StatusOf(path)->modified_ns;
  };
  const int64_t first = write();
  WaitFor([&] { return write() > first; });
}

// Output that goes to a file is held in a buffer. Without the flush a reader would see it late,
// and a following crash would lose it.
void Print(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// The tool may be quicker than the runner's dialog, so posting is repeated until it succeeds.
void PostToDialog(const platform::Message& message) {
  WaitFor([&] { return platform::Post(platform::FindWindow(RunningDialog::kWindowClass), message); });
}

void PressCancel() {
  sigset_t resume;
  sigemptyset(&resume);
  sigaddset(&resume, SIGCONT);
  // SIGCONT is blocked before the message goes out. The runner may resume the tool before it
  // reaches sigwait, and a blocked signal stays pending until then, while an unblocked one would
  // be lost and the wait would not end.
  sigprocmask(SIG_BLOCK, &resume, nullptr);
  PostToDialog({.id = platform::kCommandMessage, .first = platform::kCancelControl});
  int received = 0;
  sigwait(&resume, &received);
}

// Runs the one branch whose name matches. An unknown action does nothing.
void Perform(std::string_view action, std::string_view first, std::string_view second,
             const Arguments& arguments) {
  if (action == "write") Write(first, second);
  if (action == "write argument") {
    // For the arguments "-o", "x.out" and the option "-o" the index is 0 + 1, which gives "x.out".
    // If the option is last or absent, at() throws.
    Write(arguments.at(std::find(arguments.begin(), arguments.end(), first) - arguments.begin() + 1), second);
  }
  if (action == "copy") platform::CopyFile(first, second);
  if (action == "print") Print(first);
  if (action == "print variable") Print(platform::EnvironmentVariable(first).value_or("") + "\n");
  if (action == "cancel") PressCancel();
  if (action == "announce") PostToDialog({.id = platform::RegisterMessage(first)});
  if (action == "wait") WaitFor([&] { return platform::FileExists(first); });
  if (action == "crash") std::raise(SIGKILL);
  if (action == "exit") std::exit(platform::LeadingInteger(first));
}

void Run(const std::string& host_path, const Arguments& arguments) {
  // The program is a link, which must not be followed.
  const size_t slash = host_path.rfind('/');
  // Splits the started name at its last slash and converts just the directory part, so the tool
  // keeps the name of its link and finds its own script.
  const std::string program =
      platform::JoinPath(platform::FromHostPath(host_path.substr(0, slash)), host_path.substr(slash + 1));
  // Recorded before any step, so that a run which crashes, exits or is killed is listed too.
  Record(program, arguments);

  // The file must exist. ScriptedTool writes it even for a tool without steps.
  const std::string script =
      *platform::ReadFileText(program + script_format::kScriptSuffix, platform::Mode::kBinary);
  const std::vector<std::string_view> fields = platform::Split(script, '\0');
  // Takes whole groups of three. One step ends in a NUL, so an empty fourth piece may follow it,
  // and the bound leaves that out.
  for (size_t step = 0; step + 2 < fields.size(); step += 3) {
    Perform(fields[step], fields[step + 1], fields[step + 2], arguments);
  }
}

}  // namespace
}  // namespace pexin::synthesis

// A script that runs to its end gives exit code 0, as main returns without a value.
int main(int argc, char** argv) { pexin::synthesis::Run(argv[0], {argv + 1, argv + argc}); }
