#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "platform/events.h"
#include "platform/file.h"
#include "platform/internal/host_file.h"
#include "platform/module.h"
#include "platform/path.h"
#include "platform/scope_exit.h"
#include "platform/system.h"
#include "platform/text.h"

namespace pexin::platform {
namespace {

constexpr std::string_view kProgramExtension = ".exe";

bool IsExecutable(std::string_view path) {
  return FileExists(path) && access(ToHostPath(path)->c_str(), X_OK) == 0;
}

std::vector<std::string> ChildEnvironment(const ProcessRequest& request) {
  HostHomeDirectory();  // Makes a relative PEXIN_HOME absolute before the child sees it.
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
  for (const auto& [name, value] : request.environment) {
    const std::string prefix = name + '=';
    std::erase_if(variables, [&](const std::string& variable) { return variable.starts_with(prefix); });
    variables.push_back(prefix + value);
  }
  return variables;
}

std::vector<char*> PointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Appending, so that two streams can share a file.
Result<File> OpenOutput(const std::string& path) {
  return path.empty() ? File() : File::Open(path, Access::kAppend, Creation::kCreateOrEmpty);
}

// A group of its own, and no signal blocked or ignored because we do so.
void InitAttributes(posix_spawnattr_t& attributes) {
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

// Collects the detached children that have ended, and adds one.
void TrackDetached(std::optional<pid_t> id = std::nullopt) {
  static std::vector<pid_t>& detached = *new std::vector<pid_t>;
  if (id) detached.push_back(*id);
  std::erase_if(detached, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

std::atomic<pid_t> running_child = 0;

void ForgetRunningChild(pid_t id) { running_child.compare_exchange_strong(id, 0); }

void ForwardInterrupt(int signal) {
  const pid_t child = running_child;
  if (child != 0 && kill(-child, signal) == 0) {
    kill(-child, SIGCONT);  // A suspended child would not act on it.
    if (signal != SIGTERM) return;
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void ForwardInterruptsToChild() {
  for (const int signal : {SIGINT, SIGHUP, SIGTERM}) {
    if (std::signal(signal, ForwardInterrupt) == SIG_IGN) std::signal(signal, SIG_IGN);
  }
}

std::optional<std::string> ResolveProgram(std::string_view path) {
  if (path.empty()) return std::nullopt;
  const std::string given = FullPath(path);
  const std::string other = EndsWithNoCase(given, kProgramExtension) ? std::string(WithoutExtension(given))
                                                                     : given + std::string(kProgramExtension);
  for (const std::string& candidate : {given, other}) {
    if (IsExecutable(candidate)) return candidate;
  }
  return std::nullopt;
}

namespace {

// Looks in `directories`, and then in those of $PATH.
std::optional<std::string> SearchProgram(std::string_view name, std::vector<std::string> directories) {
  if (!DirectoryPart(name).empty()) return ResolveProgram(name);
  const std::string search_path = EnvironmentVariable("PATH").value_or("");
  for (const std::string_view directory : Tokens(search_path, ":"))
    directories.push_back(FromHostPath(directory));
  for (const std::string& directory : directories) {
    if (std::optional<std::string> program = ResolveProgram(JoinPath(directory, name))) return program;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindProgram(std::string_view name) {
  return SearchProgram(name, {SystemDirectory(), CurrentDirectory(), std::string(kWindowsDirectory)});
}

std::optional<std::string> FindInstalledProgram(std::string_view name) {
  return SearchProgram(name, {SystemDirectory(), std::string(kWindowsDirectory)});
}

Result<Process> Process::Start(const ProcessRequest& request) {
  TrackDetached();
  const std::optional<std::string> program = ResolveProgram(request.program);
  if (!program) return FileExists(request.program) ? Error::kNotExecutable : Error::kNotFound;
  const Result<std::string> directory = ToHostPath(request.directory.empty() ? "." : request.directory);
  if (!directory) return directory.error();
  const Result<File> output = OpenOutput(request.output_file);
  if (!output) return output.error();
  const Result<File> errors = OpenOutput(request.error_file);
  if (!errors) return errors.error();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_t attributes;
  InitAttributes(attributes);
  const ScopeExit release([&] {
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  });
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (output->is_open()) posix_spawn_file_actions_adddup2(&actions, output->handle(), STDOUT_FILENO);
  if (errors->is_open()) posix_spawn_file_actions_adddup2(&actions, errors->handle(), STDERR_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  if (!request.directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory->c_str());

  std::vector<std::string> arguments = request.arguments;
  arguments.insert(arguments.begin(), *ToHostPath(*program));
  std::vector<std::string> environment = ChildEnvironment(request);
  pid_t id = 0;
  const int error = posix_spawn(&id, arguments.front().c_str(), &actions, &attributes,
                                PointersTo(arguments).data(), PointersTo(environment).data());
  if (error != 0) return ErrorFromErrno(error);
  running_child = id;
  return Process(id);
}

Process::Process(int id) : id_(id), end_descriptor_(static_cast<int>(syscall(SYS_pidfd_open, id, 0))) {}

Process::Process(Process&& other) noexcept
    : id_(other.id_),
      owned_(std::exchange(other.owned_, false)),
      end_descriptor_(std::move(other.end_descriptor_)),
      status_(other.status_) {}

Process::~Process() { Kill(); }

std::optional<ExitStatus> Process::Poll() {
  Reap(WNOHANG);
  return status_;
}

ExitStatus Process::Wait() {
  WaitUntil([this] { return !owned_ || Poll().has_value(); }, {.process = this});
  return status_.value_or(ExitStatus());
}

void Process::Suspend() { Signal(SIGSTOP); }

void Process::Resume() { Signal(SIGCONT); }

void Process::Kill() {
  Signal(SIGKILL);
  Reap(0);
}

void Process::Detach() {
  if (owned_ && !status_) TrackDetached(id_);
  ForgetRunningChild(id_);
  owned_ = false;
}

// Only until the child is collected is its number sure to be ours.
void Process::Signal(int signal) const {
  if (!owned_ || status_) return;
  if (kill(-id_, signal) != 0) kill(id_, signal);  // It may have left its group.
}

void Process::Reap(int options) {
  if (!owned_ || status_) return;
  int status = 0;
  if (internal::RetryInterrupted([&] { return waitpid(id_, &status, options); }) == 0) return;
  // On an error the host has collected the child itself, which counts as a plain end.
  status_ =
      WIFSIGNALED(status) ? ExitStatus{.signal = WTERMSIG(status)} : ExitStatus{.code = WEXITSTATUS(status)};
  end_descriptor_ = Descriptor();
  ForgetRunningChild(id_);
}

}  // namespace pexin::platform
