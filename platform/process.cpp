#include "platform/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>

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

std::vector<pid_t>& DetachedChildren() {
  static std::vector<pid_t>& detached = *new std::vector<pid_t>;
  return detached;
}

// Collects the detached children that have ended, and adds one.
void TrackDetached(std::optional<pid_t> id = std::nullopt) {
  std::vector<pid_t>& detached = DetachedChildren();
  if (id) detached.push_back(*id);
  std::erase_if(detached, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

// Those that a Process owns and has not collected.
std::vector<pid_t>& OwnedChildren() {
  static std::vector<pid_t>& owned = *new std::vector<pid_t>;
  return owned;
}

std::atomic<pid_t> running_child = 0;
std::atomic<int> caught_interrupt = 0;
std::atomic<int> deferrals = 0;
int interrupt_descriptor = -1;
bool takes_in_orphans = false;

void ForgetRunningChild(pid_t id) { running_child.compare_exchange_strong(id, 0); }

void ForwardInterrupt(int signal) {
  const pid_t child = running_child;
  const bool forwarded = child != 0 && kill(-child, signal) == 0;
  if (forwarded) kill(-child, SIGCONT);  // A suspended child would not act on it.
  if (deferrals > 0) {
    int none = 0;
    caught_interrupt.compare_exchange_strong(none, signal);
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(interrupt_descriptor, &one, sizeof one);
    return;
  }
  if (forwarded && signal != SIGTERM) return;
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Our children that no Process owns: what ended children left behind, handed to us by the kernel.
std::vector<pid_t> TakenInChildren() {
  std::vector<pid_t> children;
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return children;
  while (const dirent* task = readdir(tasks)) {
    if (task->d_name[0] == '.') continue;
    std::ifstream list(std::string("/proc/self/task/") + task->d_name + "/children");
    for (pid_t child = 0; list >> child;) children.push_back(child);
  }
  closedir(tasks);
  std::erase_if(children, [](pid_t child) {
    return std::ranges::count(OwnedChildren(), child) + std::ranges::count(DetachedChildren(), child) > 0;
  });
  return children;
}

// Kills what `group` left running outside it. Its members, which were killed, may still be handing their own
// children on to us, so this waits a moment for the group to be gone.
void EndLeftBehind(pid_t group) {
  // Another run's leftovers are its own to end.
  if (!takes_in_orphans || !OwnedChildren().empty()) return;
  constexpr std::chrono::seconds kPatience(1);
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    const std::vector<pid_t> orphans = TakenInChildren();
    for (const pid_t orphan : orphans) {
      kill(-orphan, SIGKILL);  // It may lead a group or a session of its own.
      kill(orphan, SIGKILL);
    }
    for (const pid_t orphan : orphans)
      internal::RetryInterrupted([&] { return waitpid(orphan, nullptr, 0); });
    if (!orphans.empty()) continue;
    if (kill(-group, 0) != 0 || std::chrono::steady_clock::now() > give_up) return;
    poll(nullptr, 0, 1);
  }
}

}  // namespace

void ForwardInterruptsToChild() {
  if (interrupt_descriptor < 0) interrupt_descriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  takes_in_orphans = prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
  for (const int signal : {SIGINT, SIGHUP, SIGTERM}) {
    if (std::signal(signal, ForwardInterrupt) == SIG_IGN) std::signal(signal, SIG_IGN);
  }
}

InterruptDeferral::InterruptDeferral() { ++deferrals; }

InterruptDeferral::~InterruptDeferral() {
  if (--deferrals > 0 || caught_interrupt == 0) return;
  std::fflush(nullptr);
  std::signal(caught_interrupt, SIG_DFL);
  std::raise(caught_interrupt);
}

int CaughtInterrupt() { return caught_interrupt; }

int InterruptDescriptor() { return interrupt_descriptor; }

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

Process::Process(int id) : id_(id), end_descriptor_(static_cast<int>(syscall(SYS_pidfd_open, id, 0))) {
  OwnedChildren().push_back(id);
}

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

void Process::End(std::chrono::milliseconds grace) {
  Signal(SIGTERM);
  Resume();
  WaitUntil([this] { return !owned_ || Poll().has_value(); }, {.process = this, .timeout = grace});
  Kill();
}

void Process::Detach() {
  if (owned_ && !status_) {
    std::erase(OwnedChildren(), id_);
    TrackDetached(id_);
  }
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
  siginfo_t ended{};
  const int seen =
      internal::RetryInterrupted([&] { return waitid(P_PID, id_, &ended, WEXITED | WNOWAIT | options); });
  if (seen == 0 && ended.si_pid == 0) return;
  // Until the child is collected its number names its group, and nothing else.
  kill(-id_, SIGKILL);
  int status = 0;
  // On an error the host has collected the child itself, which counts as a plain end.
  const bool collected =
      seen == 0 && internal::RetryInterrupted([&] { return waitpid(id_, &status, 0); }) == id_;
  status_ = collected && WIFSIGNALED(status) ? ExitStatus{.signal = WTERMSIG(status)}
            : collected                      ? ExitStatus{.code = WEXITSTATUS(status)}
                                             : ExitStatus{};
  end_descriptor_ = Descriptor();
  ForgetRunningChild(id_);
  std::erase(OwnedChildren(), id_);
  EndLeftBehind(id_);
}

}  // namespace pexin::platform
