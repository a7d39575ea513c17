#include "platform/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <new>
#include <span>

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

// Every descendant of a child inherits the mark of the runs that it belongs to, ours last, unless it clears
// its environment. Where one is handed to us, so that no parent tells where it comes from, the mark tells
// whether it is a child's or one of our host's own.
constexpr std::string_view kRunMarkVariable = "PEXIN_TOOL_RUN";

// A process number and a run number each have at most this many digits.
constexpr size_t kMostDigits = 10;

// "PROCESS.RUN", for the run'th child of the process.
struct RunToken {
  char text[2 * kMostDigits + 2] = {};
  size_t size = 0;
};

RunToken TokenOf(pid_t process, uint32_t run) {
  RunToken token;
  char* end = std::to_chars(token.text, token.text + kMostDigits, process).ptr;
  *end++ = '.';
  end = std::to_chars(end, end + kMostDigits, run).ptr;
  token.size = static_cast<size_t>(end - token.text);
  return token;
}

std::vector<std::string> ChildEnvironment(const ProcessRequest& request, const RunToken& token) {
  HostHomeDirectory();  // Makes a relative PEXIN_HOME absolute before the child sees it.
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
  for (const auto& [name, value] : request.environment) {
    const std::string prefix = name + '=';
    std::erase_if(variables, [&](const std::string& variable) { return variable.starts_with(prefix); });
    variables.push_back(prefix + value);
  }
  const std::string prefix = std::string(kRunMarkVariable) + '=';
  const auto inherited = std::ranges::find_if(
      variables, [&](const std::string& variable) { return variable.starts_with(prefix); });
  const std::string_view own(token.text, token.size);
  if (inherited == variables.end()) {
    variables.push_back(prefix + std::string(own));
  } else {
    inherited->append(":").append(own);  // An outer run's tool started us; its mark stays.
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

// A session and so a group of its own, without a terminal to read or to be stopped by, and no signal blocked
// or ignored because we do so.
void InitAttributes(posix_spawnattr_t& attributes) {
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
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
std::atomic<uint32_t> runs_started = 0;

void ForgetRunningChild(pid_t id) { running_child.compare_exchange_strong(id, 0); }

// What the watcher must end should this process be killed outright. It lives in memory that the watcher
// shares.
struct WatchedRun {
  std::atomic<pid_t> group = 0;
  std::atomic<uint32_t> run = 0;  // 0: none
};
WatchedRun* watched_run = nullptr;

void Watch(pid_t group, uint32_t run) {
  if (!watched_run) return;
  watched_run->group = group;
  watched_run->run = run;
}

void Unwatch(uint32_t run) {
  if (watched_run) watched_run->run.compare_exchange_strong(run, 0);
}

// Signals whose default ends a program and that come from outside it, not from a fault of its own.
std::vector<int> EndingSignals() {
  std::vector<int> signals = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGPIPE,  SIGALRM,
                              SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR,  SIGSTKFLT};
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

void ForwardInterrupt(int signal) {
  const int saved_errno = errno;
  const pid_t child = running_child;
  const bool forwarded = child != 0 && kill(-child, signal) == 0;
  if (forwarded) kill(-child, SIGCONT);  // A suspended child would not act on it.
  if (deferrals > 0) {
    int none = 0;
    caught_interrupt.compare_exchange_strong(none, signal);
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(interrupt_descriptor, &one, sizeof one);
    errno = saved_errno;
    return;
  }
  errno = saved_errno;
  if (forwarded && signal != SIGTERM) return;
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// A stop from the terminal stops the child with us, in a session where the terminal's keys do not reach it.
void StopWithChild(int) {
  const int saved_errno = errno;
  if (const pid_t child = running_child; child != 0) kill(-child, SIGSTOP);
  kill(getpid(), SIGSTOP);
  errno = saved_errno;
}

void ContinueChild(int) {
  const int saved_errno = errno;
  if (const pid_t child = running_child; child != 0) kill(-child, SIGCONT);
  errno = saved_errno;
}

// What follows runs also in the watcher, a copy of a process that may have threads: only calls that are safe
// after fork().

void ReadProcFile(pid_t process, std::string_view name, char* path, size_t path_size) {
  constexpr std::string_view kProc = "/proc/";
  char* end = std::copy(kProc.begin(), kProc.end(), path);
  end = std::to_chars(end, path + path_size - name.size() - 2, process).ptr;
  *end++ = '/';
  end = std::copy(name.begin(), name.end(), end);
  *end = '\0';
}

// Empty when the file cannot be read.
size_t ReadSmallProcFile(pid_t process, std::string_view name, char* buffer, size_t size) {
  char path[64];
  ReadProcFile(process, name, path, sizeof path);
  const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return 0;
  ssize_t got = 0;
  while ((got = read(descriptor, buffer, size)) < 0 && errno == EINTR) {
  }
  close(descriptor);
  return got > 0 ? static_cast<size_t>(got) : 0;
}

enum class Mark { kOurs, kOthers, kUnread };

// Whether the process's environment marks it as one of `token`'s run. A process reads as having none for a
// moment while it starts another program, and for good once it has ended.
Mark MarkOf(pid_t process, const RunToken& token) {
  char path[64];
  ReadProcFile(process, "environ", path, sizeof path);
  const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return Mark::kOthers;  // Gone, or not ours to read.
  constexpr std::string_view kPrefix = "PEXIN_TOOL_RUN=";
  static_assert(kPrefix.substr(0, kPrefix.size() - 1) == kRunMarkVariable);
  bool read_any = false;
  bool in_value = false;
  bool mismatch = false;  // of the entry's name, or of the value's current field
  size_t matched = 0;
  char buffer[4096];
  for (ssize_t got = 0; (got = read(descriptor, buffer, sizeof buffer)) != 0;) {
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    read_any = true;
    for (const char c : std::string_view(buffer, static_cast<size_t>(got))) {
      if (in_value && (c == ':' || c == '\0')) {
        if (!mismatch && matched == token.size) {
          close(descriptor);
          return Mark::kOurs;
        }
        in_value = c == ':';
        mismatch = false;
        matched = 0;
      } else if (c == '\0') {
        mismatch = false;
        matched = 0;
      } else if (mismatch) {
      } else if (in_value) {
        mismatch = matched == token.size || token.text[matched] != c;
        ++matched;
      } else if (kPrefix[matched] == c) {
        if (++matched == kPrefix.size()) {
          in_value = true;
          matched = 0;
        }
      } else {
        mismatch = true;
      }
    }
  }
  close(descriptor);
  return read_any ? Mark::kOthers : Mark::kUnread;
}

struct ProcessState {
  char state = 0;
  pid_t group = 0;
  bool kernel_thread = false;
};

ProcessState StateOf(pid_t process) {
  char text[512];
  const size_t size = ReadSmallProcFile(process, "stat", text, sizeof text - 1);
  const std::string_view stat(text, size);
  // The name in parentheses may hold anything, but not beyond the last one.
  const size_t name_end = stat.rfind(')');
  if (name_end == std::string_view::npos || name_end + 2 >= stat.size()) return {};
  // Behind the state: parent, group, session, terminal, its foreground group and the flags.
  int64_t fields[6] = {};
  const char* at = stat.data() + name_end + 3;
  const char* const end = stat.data() + stat.size();
  for (int64_t& field : fields) {
    while (at < end && *at == ' ') ++at;
    at = std::from_chars(at, end, field).ptr;
  }
  constexpr int64_t kKernelThread = 0x00200000;
  return {.state = stat[name_end + 2],
          .group = static_cast<pid_t>(fields[1]),
          .kernel_thread = (fields[5] & kKernelThread) != 0};
}

enum class Lineage { kRuns, kRanAndEnded, kUnsure, kOthers };

// A process belongs to the run when it is marked, or lies in a group that the run's processes had.
Lineage LineageOf(pid_t process, const RunToken& token, std::span<const pid_t> groups) {
  const ProcessState state = StateOf(process);
  if (state.state == 0 || state.kernel_thread) return Lineage::kOthers;
  const bool in_groups = std::ranges::count(groups, state.group) > 0;
  if (state.state == 'Z' || state.state == 'X') return in_groups ? Lineage::kRanAndEnded : Lineage::kOthers;
  if (in_groups) return Lineage::kRuns;
  Mark mark = MarkOf(process, token);
  if (mark == Mark::kUnread) {
    // Still starting a program, or one started with no environment at all, whose arguments can be read.
    char arguments[1];
    if (ReadSmallProcFile(process, "cmdline", arguments, sizeof arguments) == 0) return Lineage::kUnsure;
    mark = MarkOf(process, token);
  }
  return mark == Mark::kOurs ? Lineage::kRuns : mark == Mark::kUnread ? Lineage::kUnsure : Lineage::kOthers;
}

// Kills every process of the run, wherever it has gone: this one is gone, and its host with it.
[[noreturn]] void EndRunOfTheDead(const RunToken& token, pid_t group) {
  kill(-group, SIGKILL);
  const pid_t self = getpid();
  const pid_t groups[] = {group};
  constexpr time_t kPatience = 2;  // seconds
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const time_t give_up = now.tv_sec + kPatience;
  for (; now.tv_sec < give_up; clock_gettime(CLOCK_MONOTONIC, &now)) {
    bool left = false;
    const int proc = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0) break;
    char entries[8192];
    for (long got = 0; (got = syscall(SYS_getdents64, proc, entries, sizeof entries)) > 0;) {
      for (long at = 0; at < got;) {
        const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
        at += entry->d_reclen;
        pid_t process = 0;
        const std::string_view name(entry->d_name);
        if (std::from_chars(name.data(), name.data() + name.size(), process).ptr !=
                name.data() + name.size() ||
            process == self) {
          continue;
        }
        const Lineage lineage = LineageOf(process, token, groups);
        if (lineage == Lineage::kRuns) {
          kill(-process, SIGKILL);  // It may lead a group or a session of its own.
          kill(process, SIGKILL);
        }
        left = left || lineage == Lineage::kRuns || lineage == Lineage::kUnsure;
      }
    }
    close(proc);
    if (!left) break;
    const timespec moment{.tv_sec = 0, .tv_nsec = 1000000};
    nanosleep(&moment, nullptr);
  }
  _exit(0);
}

// A copy of us, in a session of its own and deaf to signals, that waits for us to end however we do, and then
// ends the run that was going on.
[[noreturn]] void WatchOver(pid_t program, int program_end) {
  setsid();
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  for (int signal = 1; signal < NSIG; ++signal) {
    if (signal != SIGKILL && signal != SIGSTOP && signal != SIGCHLD) sigaction(signal, &ignore, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Holds no stream of ours, which a reader would wait for, and no directory.
  syscall(SYS_close_range, 0, program_end - 1, 0);
  syscall(SYS_close_range, program_end + 1, ~0U, 0);
  [[maybe_unused]] const int entered = chdir("/");
  char byte = 0;
  while (read(program_end, &byte, 1) < 0 && errno == EINTR) {
  }
  const uint32_t run = watched_run->run;
  if (run != 0) EndRunOfTheDead(TokenOf(program, run), watched_run->group);
  _exit(0);
}

// The watcher is a child of a child that ends at once, so that it is none of ours and a host that waits for
// all of its children does not wait for it. It must start before we take in orphans, or it is handed back.
void StartWatcher() {
  if (watched_run) return;
  void* shared = mmap(nullptr, sizeof(WatchedRun), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) return;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    munmap(shared, sizeof(WatchedRun));
    return;
  }
  watched_run = new (shared) WatchedRun;
  const pid_t program = getpid();
  const pid_t starter = fork();
  if (starter == 0) {
    const pid_t watcher = fork();
    if (watcher == 0) WatchOver(program, ends[0]);
    _exit(watcher < 0 ? 1 : 0);
  }
  close(ends[0]);
  int status = 0;
  const bool started = starter > 0 &&
                       internal::RetryInterrupted([&] { return waitpid(starter, &status, 0); }) == starter &&
                       WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // Otherwise the other end stays open for as long as we live.
  if (!started) {
    close(ends[1]);
    watched_run = nullptr;
    munmap(shared, sizeof(WatchedRun));
  }
}

// Our children that no Process owns: what ended children left behind, handed to us by the kernel, and the
// host's own.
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

// Kills what the run of `token` left running outside its `group`, where the kernel handed it to us, and
// collects it; nothing else is touched. The group's members, which were killed, may still be handing their
// own children on to us, so this waits a moment for the group to be gone.
void EndLeftBehind(pid_t group, const RunToken& token) {
  if (!takes_in_orphans) return;
  constexpr std::chrono::seconds kPatience(1);
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  std::vector<pid_t> groups = {group};
  for (;;) {
    bool collected = false;
    bool unsure = false;
    for (const pid_t child : TakenInChildren()) {
      switch (LineageOf(child, token, groups)) {
        case Lineage::kRuns:
          kill(-child, SIGKILL);  // It may lead a group or a session of its own.
          kill(child, SIGKILL);
          groups.push_back(child);
          [[fallthrough]];
        case Lineage::kRanAndEnded:
          internal::RetryInterrupted([&] { return waitpid(child, nullptr, 0); });
          collected = true;
          break;
        case Lineage::kUnsure:
          unsure = true;
          break;
        case Lineage::kOthers:
          break;
      }
    }
    if (collected) continue;
    if ((!unsure && kill(-group, 0) != 0) || std::chrono::steady_clock::now() > give_up) return;
    poll(nullptr, 0, 1);
  }
}

}  // namespace

void ForwardInterruptsToChild() {
  if (interrupt_descriptor < 0) interrupt_descriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // Where the ends of our children are ignored, the kernel drops them and a crashed tool would pass.
  std::signal(SIGCHLD, SIG_DFL);
  StartWatcher();
  takes_in_orphans = prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
  const auto take = [](int signal, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigfillset(&action.sa_mask);
    struct sigaction before = {};
    sigaction(signal, nullptr, &before);
    if (before.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);  // What was ignored stays so.
  };
  for (const int signal : EndingSignals()) take(signal, ForwardInterrupt);
  for (const int signal : {SIGTSTP, SIGTTIN, SIGTTOU}) take(signal, StopWithChild);
  take(SIGCONT, ContinueChild);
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
  const uint32_t run = ++runs_started;
  std::vector<std::string> environment = ChildEnvironment(request, TokenOf(getpid(), run));
  pid_t id = 0;
  const int error = posix_spawn(&id, arguments.front().c_str(), &actions, &attributes,
                                PointersTo(arguments).data(), PointersTo(environment).data());
  if (error != 0) return ErrorFromErrno(error);
  running_child = id;
  Watch(id, run);
  return Process(id, run);
}

Process::Process(int id, uint32_t run)
    : id_(id), run_(run), end_descriptor_(static_cast<int>(syscall(SYS_pidfd_open, id, 0))) {
  OwnedChildren().push_back(id);
}

Process::Process(Process&& other) noexcept
    : id_(other.id_),
      run_(other.run_),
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
  if (owned_) Unwatch(run_);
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
  // On an error the host, or the kernel for a host that ignores SIGCHLD, has collected the child, and how it
  // ended is lost.
  const bool collected =
      seen == 0 && internal::RetryInterrupted([&] { return waitpid(id_, &status, 0); }) == id_;
  status_ = collected && WIFSIGNALED(status) ? ExitStatus{.signal = WTERMSIG(status)}
            : collected                      ? ExitStatus{.code = WEXITSTATUS(status)}
                                             : ExitStatus{.unknown = true};
  end_descriptor_ = Descriptor();
  ForgetRunningChild(id_);
  std::erase(OwnedChildren(), id_);
  EndLeftBehind(id_, TokenOf(getpid(), run_));
  Unwatch(run_);
}

}  // namespace pexin::platform
