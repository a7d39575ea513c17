/*
 * Builds the private PEXIN_HOME a test works in, fills it with files, and runs programs or forked
 * copies of the process against it. A ScratchHome must exist before the file helpers are used,
 * because it points the environment and current directory at its temporary directory. Failures in
 * the helpers go through Must and surface as exceptions. Children are started, waited for and
 * collected here, so none is left uncollected after its object ends.
 */
#include "testing/scratch_home.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/events.h"
#include "platform/export_guard.h"
#include "platform/format.h"
#include "platform/module.h"
#include "platform/path.h"
#include "platform/system.h"
#include "platform/text.h"

namespace pexin::testing {
namespace {

// Throws with `what` and the error text on failure. On success the result comes back still
// wrapped, which is why callers write *Must(...) or call through it.
template <typename T>
platform::Result<T> Must(platform::Result<T> result, std::string_view what) {
  if (!result)
    throw std::runtime_error(platform::Format("%s: %s", what, platform::ErrorText(result.error())));
  return result;
}

}  // namespace

ScratchHome::ScratchHome()
    : directory_(*Must(platform::TemporaryDirectory::Create(), "scratch home")),
      previous_directory_(std::filesystem::current_path()),
      previous_home_(platform::EnvironmentVariable("PEXIN_HOME")) {
  // Set before the first DOS path is used, so that the C: and D: made below lie in the scratch
  // home. The old value was already saved in the initializer list.
  platform::SetEnvironmentVariable("PEXIN_HOME", host_path());
  platform::SetEnvironmentVariable("XDG_CONFIG_HOME", host_path());  // Qt's dialogs keep their settings there
  for (const std::string_view directory : {platform::kWindowsDirectory, std::string_view("D:\\")}) {
    Must(platform::MakeDirectories(directory), directory);
  }
  // Possible only now that the loop has made the drive.
  Must(platform::ChangeDirectory("C:\\"), "C:\\");
}

ScratchHome::~ScratchHome() {
  std::error_code ignored;
  // Members are destroyed after this body, so the process leaves the temporary directory before it
  // is removed. The error_code overload keeps the destructor from throwing.
  std::filesystem::current_path(previous_directory_, ignored);
  // Without an outer home the variable stays: what runs at exit must not find the user's.
  if (previous_home_) platform::SetEnvironmentVariable("PEXIN_HOME", *previous_home_);
}

void LayOutProject() {
  WriteFile(
      kProductIni,
      platform::Format("[Paths]\r\nPROJECTS=C:\\PEXIN\\PROJECTS\r\nLIBDIR=C:\\PEXIN\\LIBDIR\r\nEXE=%s\r\n",
                       platform::SystemDirectory()));
  WriteFile(kProjectFile, "[project]\r\nname=demo\r\ndirectory=C:\\PEXIN\\PROJECTS\\DEMO\r\n");
  for (const char* directory : {kProjectDirectory, "C:\\PEXIN\\LIBDIR"}) {
    Must(platform::MakeDirectories(directory), directory);
  }
}

void WriteFile(std::string_view path, std::string_view contents) {
  // FullPath comes first so that a bare file name also has a directory part to make.
  Must(platform::MakeDirectories(platform::DirectoryPart(platform::FullPath(path))), path);
  auto file =
      Must(platform::File::Open(path, platform::Access::kWrite, platform::Creation::kCreateOrEmpty), path);
  Must(file->Write(contents), path);
}

std::string ReadFile(std::string_view path) {
  // Binary mode keeps each \r\n as two characters.
  return *Must(platform::ReadFileText(path, platform::Mode::kBinary), path);
}

std::string HostPath(std::string_view path) { return *Must(platform::ToHostPath(path), path); }

std::string SourceFile(std::string_view relative) {
  return platform::FromHostPath(platform::Format("%s/%s", PEXIN_SOURCE_DIR, relative));
}

std::string DeliveredProgram(std::string_view name) { return platform::SystemDirectory().append(name); }

std::string TestProgram(std::string_view name) {
  return platform::FullPath(platform::SystemDirectory().append("..\\tests\\").append(name));
}

ProgramRun RunProgram(std::string_view program, std::vector<std::string> arguments) {
  const auto streams = Must(platform::TemporaryDirectory::Create(), "streams");
  const platform::ProcessRequest request{.program = std::string(program),
                                         .arguments = std::move(arguments),
                                         .output_file = streams->path() + "output",
                                         .error_file = streams->path() + "errors",
                                         .environment = {{"QT_QPA_PLATFORM", ""}}};
  const platform::ExitStatus status = Must(platform::Process::Start(request), program)->Wait();
  // Both files are read after the program has ended and before streams, destroyed on return,
  // removes them.
  return {status, ReadFile(request.output_file), ReadFile(request.error_file)};
}

std::vector<int> StillRunning(std::string_view list) {
  std::vector<int> running;
  // A list that cannot be read counts as empty, so nothing is reported as running.
  const std::string processes = platform::ReadFileText(list).value_or("");
  for (const std::string_view process : platform::Tokens(processes)) {
    // A process that has ended but was not collected has no command line.
    const int id = platform::LeadingInteger(process);
    // Z: reaches the host's root: process 42 is looked up as /proc/42/cmdline.
    const std::string command_line = platform::Format("Z:\\proc\\%d\\cmdline", id);
    if (id > 0 && !platform::ReadFileText(command_line).value_or("").empty()) running.push_back(id);
  }
  return running;
}

ForkedChild::ForkedChild(const std::function<int()>& body) {
  // Output still buffered at the fork would be copied and written by both processes.
  std::fflush(nullptr);
  id_ = fork();
  if (id_ < 0) throw std::runtime_error("cannot fork");
  if (id_ > 0) return;

  // The child is also killed if its parent dies without running the destructor.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const int code = platform::Guard<int>(EXIT_FAILURE, body);
  // _exit does not flush stdio, so the child's output would be lost without this.
  std::fflush(nullptr);
  _exit(code);  // No destructors: the scratch home is the parent's.
}

platform::ExitStatus ForkedChild::Wait() {
  int status = 0;
  // waitpid gives 0 while the child runs; its id or -1 ends the wait. After an earlier Wait or
  // Kill, id_ is 0 and the result is code 0.
  platform::WaitUntil([&] { return id_ == 0 || waitpid(id_, &status, WNOHANG) != 0; },
                      {.interval = std::chrono::milliseconds(1)});
  // Keeps the destructor from signalling a number the system may have given to another process.
  id_ = 0;
  if (WIFSIGNALED(status)) return {.signal = WTERMSIG(status)};
  // Exit codes keep their low eight bits: a body returning 3 gives 3, one returning 256 gives 0.
  return {.code = WEXITSTATUS(status)};
}

void ForkedChild::Kill() {
  if (id_ == 0) return;
  kill(id_, SIGKILL);
  // Collects the child so that no zombie stays, and clears id_ so that a second Kill does nothing.
  waitpid(std::exchange(id_, 0), nullptr, 0);
}

}  // namespace pexin::testing
