/*
 * Starts shell scripts as child processes and checks what they receive, how their ends are
 * reported and which processes are ended with them. Scripts publish process ids in files, which
 * the tests then read to follow processes they did not start themselves. Tests that change signal
 * handling or need a host of their own do so in a forked child, whose exit status carries the
 * result back, so the test runner keeps its own signal settings and children.
 */
#include "platform/process.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "platform/events.h"
#include "platform/format.h"
#include "platform/module.h"
#include "platform/path.h"
#include "platform/text.h"
#include "testing/fixture.h"

namespace pexin::platform {
namespace {

using Processes = testing::Fixture;

void WriteScript(std::string_view path, const std::string& body) {
  testing::WriteFile(path, "#!/bin/sh\n" + body);
  chmod(testing::HostPath(path).c_str(), 0700);
}

// Polls every millisecond to keep the tests quick; the minute merely bounds a wait that would
// otherwise hang.
const WaitOptions kOften{.interval = std::chrono::milliseconds(1), .timeout = std::chrono::minutes(1)};

// A process counts as ended when its command line is empty or cannot be read. The kernel shows an
// empty one for a zombie too, so this does not depend on anyone having collected the status.
bool Ends(std::string_view process_id) {
  const std::string command_line = "Z:\\proc\\" + std::string(Trim(process_id)) + "\\cmdline";
  return WaitUntil([&] { return ReadFileText(command_line).value_or("").empty(); }, kOften);
}

TEST_F(Processes, GetArgumentsDirectoryAndEnvironmentAsGiven) {
  WriteScript("C:\\bin\\tool", R"sh(printf '%s|' "$@" "$XACT" "${PWD##*/}"; echo oops >&2; exit 3)sh");

  // The script is stored as "tool", so case and ".EXE" must be ignored in finding it. "out" is
  // relative to the test's directory, where it is read back, although the child runs in D:\.
  Result<Process> tool = Process::Start({.program = "C:\\BIN\\TOOL.EXE",
                                         .arguments = {"a b;$(touch x)", ""},
                                         .directory = "D:\\",
                                         .output_file = "out",
                                         .error_file = "out",
                                         .environment = {{"XACT", "C:\\X"}}});
  EXPECT_EQ(tool->Wait().code, 3);
  // Each printf argument is followed by '|', so the empty second argument shows as "||". The
  // unexpanded "$(touch x)" proves that no shell parsed the arguments, and "oops" follows because
  // both streams share one file.
  EXPECT_EQ(testing::ReadFile("out"), "a b;$(touch x)||C:\\X|d|oops\n");
}

TEST_F(Processes, SayWhyTheyCannotStart) {
  testing::WriteFile("plain.exe", "");
  testing::WriteFile("junk", "MZ");
  // The mode now allows execution but the content is nothing the kernel can run, which is a
  // different way to fail from the one of "plain.exe".
  chmod("junk", 0700);

  // A bare name is not searched for along the program path by Start; FindProgram below does that
  // and finds the same shell.
  EXPECT_EQ(Process::Start({.program = "sh"}).error(), Error::kNotFound);
  EXPECT_EQ(Process::Start({.program = "plain.exe"}).error(), Error::kNotExecutable);
  EXPECT_EQ(Process::Start({.program = "junk"}).error(), Error::kNotExecutable);
  EXPECT_NE(FindProgram("SH.EXE"), std::nullopt);
}

TEST_F(Processes, KillEndsTheWholeGroupEvenWhenSuspended) {
  // The id is written under another name and then renamed, so once "pid" exists its content is
  // complete.
  WriteScript("tool", "sleep 1000 & echo $! > pid.new; mv pid.new pid; wait");
  Process tool = *Process::Start({.program = "tool"});
  ASSERT_TRUE(WaitUntil([] { return FileExists("pid"); }, kOften));

  tool.Suspend();
  tool.Kill();
  // Poll does not wait, so the end must already be known when Kill returns.
  EXPECT_EQ(tool.Poll()->signal, SIGKILL);
  EXPECT_TRUE(Ends(testing::ReadFile("pid")));
}

TEST_F(Processes, AnInterruptEndsASuspendedChildAndATerminationEndsBoth) {
  WriteScript("tool", "exec sleep 1000");
  for (const int signal : {SIGINT, SIGTERM}) {
    testing::ForkedChild program([signal] {
      // The default action is restored first, because a disposition inherited as ignored would
      // keep the raised signal from having any effect.
      std::signal(signal, SIG_DFL);
      ForwardInterruptsToChild();
      Process tool = *Process::Start({.program = "tool"});
      testing::WriteFile("pid", std::to_string(tool.id()));
      tool.Suspend();
      std::raise(signal);
      return tool.Wait().signal;
    });
    const ExitStatus status = program.Wait();
    // On SIGINT the program survives and returns its child's signal, 2, as its exit code. On
    // SIGTERM it dies of the signal itself, so the number is found in status.signal instead.
    EXPECT_EQ(signal == SIGINT ? status.code : status.signal, signal);
    EXPECT_TRUE(Ends(testing::ReadFile("pid")));
  }
}

// A host of our own runs a tool between jobs of its own of every kind: only what the tool started is ended.
TEST_F(Processes, TheEndOfAToolLeavesTheHostsOwnChildrenAndTheirStatuses) {
  // Four processes are left behind: one in the tool's group, one in a session of its own, a
  // subshell turned into sleep, and that subshell's child in yet another session. The closing loop
  // keeps the tool alive until all four ids are recorded.
  WriteScript("tool",
              "sleep 1000 & echo $! >> tool.pids\n"
              "setsid sleep 1000 & echo $! >> tool.pids\n"
              "(setsid sleep 1000 & echo $! >> tool.pids; exec sleep 1000) & echo $! >> tool.pids\n"
              "until [ $(wc -l < tool.pids) = 4 ]; do :; done");
  WriteScript("daemon", "sleep 1000 & echo $! > daemon.pid");
  testing::ForkedChild host([] {
    ForwardInterruptsToChild();
    const InterruptDeferral deferral;
    // Forks a job that runs its preparation and then pauses, so that it ends only by a signal.
    const auto start = [](const std::function<void()>& first) {
      const pid_t id = fork();
      if (id == 0) {
        first();
        pause();
        _exit(0);
      }
      return id;
    };
    const pid_t ended = fork();
    if (ended == 0) _exit(3);
    siginfo_t end{};
    // Waits for the end but, through WNOWAIT, leaves the status uncollected. The host thus has a
    // finished child while the tool runs, and its status 3 must still be there at the end.
    waitid(P_PID, ended, &end, WEXITED | WNOWAIT);
    const pid_t leader = start([] {
      setpgid(0, 0);
      const pid_t child = fork();
      if (child == 0) pause();
      testing::WriteFile("child.pid", std::to_string(child));
    });
    // The jobs differ in what they share with the host: the first its group and session, the
    // second neither, and the leader only the session.
    std::vector<pid_t> jobs = {start([] {}), start([] { setsid(); }), leader};
    WaitUntil([] { return FileExists("child.pid"); }, kOften);
    // A daemon of a shell that the host started itself: it is handed to the host as the tool's are.
    const pid_t shell = fork();
    if (shell == 0) {
      execl("daemon", "daemon", nullptr);
      _exit(127);
    }
    // The script writes daemon.pid before it exits, so the file can be read after this wait.
    waitpid(shell, nullptr, 0);
    const int daemon = LeadingInteger(ReadFileText("daemon.pid").value_or(""));
    // A job that another thread starts while the tool runs.
    pid_t from_thread = 0;
    std::thread other([&] {
      WaitUntil([] { return FileExists("tool.pids"); }, kOften);
      from_thread = start([] {});
    });
    Process tool = *Process::Start({.program = "tool"});
    tool.Wait();
    // Joining comes before from_thread is read, since the other thread writes it without any lock.
    other.join();
    jobs.insert(jobs.end(), {from_thread, daemon});

    int lost = 0;
    // With WNOHANG, 0 means a child that still runs. An id means that it ended and -1 that it is
    // no longer a child of the host, and both count as lost.
    for (const pid_t job : jobs) lost += waitpid(job, nullptr, WNOHANG) != 0;
    lost += ReadFileText("Z:\\proc\\" + ReadFileText("child.pid").value_or("") + "\\cmdline")
                .value_or("")
                .empty();
    // The negative id addresses the leader's whole group, so its paused child is killed too.
    for (const pid_t job : jobs) kill(job == leader ? -job : job, SIGKILL);
    for (const pid_t job : jobs) {
      int status = 0;
      // Each job must have died of the signal sent just above, and its status must still be the
      // host's to collect.
      lost += waitpid(job, &status, 0) != job || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL;
    }
    int status = 0;
    lost += waitpid(ended, &status, 0) != ended || WEXITSTATUS(status) != 3;
    // Nothing of the library's own is among the host's children for it to wait for; the only other one is
    // what the leader's child may have left, handed to the host.
    const std::string children =
        ReadFileText(Format("Z:\\proc\\self\\task\\%d\\children", getpid())).value_or("");
    const std::string grandchild = ReadFileText("child.pid").value_or("");
    for (const std::string_view child : Tokens(children)) lost += child != grandchild;
    return lost;
  });
  EXPECT_EQ(host.Wait().code, 0);
  const std::string tool_processes = testing::ReadFile("tool.pids");
  for (const std::string_view id : Tokens(tool_processes)) EXPECT_TRUE(Ends(id));
}

// Such a host learns how its tool ended only while it lets the kernel keep the end for it.
TEST_F(Processes, AnEndThatTheKernelDroppedIsToldAsUnknown) {
  WriteScript("tool", "kill -SEGV $$");
  testing::ForkedChild host([] {
    // With SIGCHLD ignored, the kernel discards the statuses of ended children and waiting for one
    // fails. The SIGSEGV therefore cannot be reported, and signal stays 0.
    std::signal(SIGCHLD, SIG_IGN);
    const ExitStatus status = Process::Start({.program = "tool"})->Wait();
    return status.unknown && status.signal == 0 ? 0 : 1;
  });
  EXPECT_EQ(host.Wait().code, 0);
}

TEST_F(Processes, FindModulesByTheirDosNames) {
  EXPECT_NE(Module::Load("PEXIN_PLATFORM.DLL"), std::nullopt);
  EXPECT_EQ(Module::Load("MISSING"), std::nullopt);
  // The literal serves as an address inside the test program, for which the program's own file is
  // expected.
  EXPECT_EQ(NamePart(ModuleFileName("a text of this program")), "platform_test");
}

}  // namespace
}  // namespace pexin::platform
