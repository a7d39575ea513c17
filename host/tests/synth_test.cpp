/*
 * Runs the delivered pexin-host as a separate process on a small project whose synthesis tools are
 * shell scripts, and checks its exit, its output and what it leaves behind. A test usually
 * installs a wrapper and then starts the host: to its end with Host(), in the background with
 * StartHost(), or by fork and exec where the test must set up streams, signals or a terminal
 * first. The wrappers and the tests share a list of process numbers, which is read back to tell
 * when a tool is up and whether something outlived the run.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "platform/events.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/ini.h"
#include "platform/path.h"
#include "platform/system.h"
#include "platform/text.h"
#include "testing/fixture.h"

namespace pexin::host {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// A wrapper notes here the number of each process that it leaves.
constexpr char kProcessList[] = "C:\\processes";

// Lays out an ORCA project with one VHDL source and points the product at C:\TOOLS, the directory
// of the default wrapper. Tests of other flows overwrite the project type before they start the
// host.
class SynthCommandTest : public testing::Fixture {
 protected:
  SynthCommandTest() {
    testing::LayOutProject();
    platform::WriteIni(testing::kProductIni, "Paths", "VHDLDAT", "C:\\TOOLS");
    platform::WriteIni(testing::kProjectFile, "project", "Type", "ORCA");
    testing::WriteFile("D:\\w\\top.vhd", "entity top is end; architecture rtl of top is begin end;");
  }

  ~SynthCommandTest() override {
    // Many wrappers sleep for 1000 seconds or ignore milder signals, so a test that failed halfway
    // would otherwise leave them behind.
    for (const int process : StillRunning()) kill(process, SIGKILL);
  }

  // As a user wraps a real tool: a script without the extension. $NOTE appends a process to kProcessList.
  static void InstallWrapper(const std::string& commands, std::string_view path = "C:\\TOOLS\\mmvhdl") {
    testing::WriteFile(path, "#!/bin/sh\nNOTE=" + testing::HostPath(kProcessList) + "\n" + commands + "\n");
    // Without the execute permission the script could not be started as a program.
    std::filesystem::permissions(testing::HostPath(path), std::filesystem::perms::owner_all);
  }

  static std::vector<int> StillRunning() { return testing::StillRunning(kProcessList); }

  // A run that may not end by itself, with its output in C:\out.
  static platform::Process StartHost(const std::string& command, std::string_view source = "D:\\w\\top.vhd") {
    return *platform::Process::Start({.program = testing::DeliveredProgram("pexin-host"),
                                      .arguments = {command, testing::HostPath(source)},
                                      .output_file = "C:\\out",
                                      .error_file = "C:\\errors",
                                      .environment = {{"QT_QPA_PLATFORM", ""}}});
  }

  // False when the time runs out. Poll() can be asked again afterwards for the status, as the
  // signal test does.
  static bool Ends(platform::Process& host, std::chrono::milliseconds within) {
    return platform::WaitUntil([&] { return host.Poll().has_value(); },
                               {.process = &host, .timeout = within});
  }

  // Becomes `pexin-host synth`, as a shell starts it: in our group and with our streams.
  [[noreturn]] static void BecomeHost(std::string_view source = "D:\\w\\top.vhd") {
    const std::string program = testing::HostPath(testing::DeliveredProgram("pexin-host"));
    // The 1 replaces a value inherited from the environment of the test run, so the host sees the
    // empty one in either case.
    setenv("QT_QPA_PLATFORM", "", 1);
    execl(program.c_str(), program.c_str(), "synth", testing::HostPath(source).c_str(), nullptr);
    // Reached only when the exec failed. _exit() leaves out the exit handlers and buffered output
    // that the forked child shares with the test program; 127 is what a shell answers for a
    // command it cannot run.
    _exit(127);
  }

  // Waits until the wrappers have noted that many numbers, and gives false after a minute. A list
  // that is not there yet counts as empty.
  static bool Noted(size_t processes) {
    return platform::WaitUntil(
        [&] {
          return platform::Tokens(platform::ReadFileText(kProcessList).value_or("")).size() >= processes;
        },
        {.interval = std::chrono::milliseconds(5), .timeout = std::chrono::minutes(1)});
  }

  // Waits for the end, so it suits wrappers that end by themselves; StartHost() is for the others.
  static testing::ProgramRun Host(const std::string& command, std::string_view source = "D:\\w\\top.vhd") {
    return testing::RunProgram(testing::DeliveredProgram("pexin-host"), {command, testing::HostPath(source)});
  }
};

TEST_F(SynthCommandTest, PrintsTheStatusLinesAndEndsWithTheVerdict) {
  InstallWrapper("cp top.PAR top.edn");
  const testing::ProgramRun done = Host("synth");
  EXPECT_EQ(done.status.code, 0);
  EXPECT_EQ(
      done.output,
      "Compilation Started\nCompile files:\nD:\\w\\top.vhd\nExecute: C:\\TOOLS\\mmvhdl.exe @D:\\w\\top.PAR\n"
      "Synthesis Successful\n");

  platform::WriteIni(testing::kProjectFile, "project", "top_level", "VHDL");
  platform::WriteIni(testing::kProjectFile, "HDL_SHEETS", "D:\\w\\top.vhd", "");
  InstallWrapper("echo '# 4: bad' > demo.log");
  const testing::ProgramRun failed = Host("synth");
  EXPECT_EQ(failed.status.code, 1);
  EXPECT_THAT(failed.output, EndsWith("Synthesis Failed !\nD:\\w\\top.vhd 0 0:E:#4 bad\n"));
}

TEST_F(SynthCommandTest, NothingThatTheToolStartedOutlivesTheRun) {
  // Starts a plain child, a child in a session of its own, and a subshell that becomes a sleep and
  // has a child in yet another session. A signal to the tool's process group would miss the ones
  // behind setsid. The loop holds the tool until all four are noted; without it the empty list at
  // the end could merely mean that they had not started.
  InstallWrapper(
      "cp top.PAR top.edn\n"
      "sleep 1000 & echo $! >> $NOTE\n"
      "setsid sleep 1000 & echo $! >> $NOTE\n"
      "(setsid sleep 1000 & echo $! >> $NOTE; exec sleep 1000) & echo $! >> $NOTE\n"
      "until [ $(wc -l < $NOTE) = 4 ]; do :; done");
  const testing::ProgramRun run = Host("synth");
  EXPECT_EQ(run.status.code, 0);
  EXPECT_THAT(run.output, EndsWith("Synthesis Successful\n"));
  EXPECT_THAT(StillRunning(), IsEmpty());
}

// Without a display an interrupt is the only way to stop a run, so it is the user's break.
TEST_F(SynthCommandTest, ASignalBreaksTheRunOffEndsTheToolAndThenTheHost) {
  const struct {
    int signal;
    const char* platform;
  } cases[] = {{SIGINT, ""},  {SIGTERM, ""}, {SIGHUP, ""},  {SIGQUIT, ""},
               {SIGUSR1, ""}, {SIGALRM, ""}, {SIGPIPE, ""}, {SIGINT, "win32s"}};
  for (const auto& [signal, platform] : cases) {
    SCOPED_TRACE(signal);
    // The wrapper below notes itself and its child before it signals its parent, the host, so the
    // list is complete when the break begins. Its wait then keeps it from ending by itself.
    platform::SetEnvironmentVariable("PEXIN_PLATFORM", platform);
    // Deaf to the signal, as its child is.
    InstallWrapper(
        platform::Format("trap '' INT TERM HUP QUIT USR1 ALRM PIPE\necho $$ >> $NOTE\nsleep 1000 & echo $! "
                         ">> $NOTE\nkill -%d $PPID\nwait",
                         signal));

    platform::Process host = StartHost("synth");
    ASSERT_TRUE(Ends(host, std::chrono::minutes(1)));
    // After the clean-up the host still dies of the signal it got, so a shell that started it sees
    // an interrupted process and not an ordinary exit code.
    EXPECT_EQ(host.Poll()->signal, signal);
    const std::string output = testing::ReadFile("C:\\out");
    EXPECT_THAT(output, HasSubstr("User break !\n"));
    // The host ends the tool itself here, which must not be reported like the crash in
    // ACrashedToolFailsTheRunAlsoWhenTheHostIgnoresItsChildren.
    EXPECT_THAT(output, Not(HasSubstr("ended by signal")));
    EXPECT_EQ(testing::ReadFile("D:\\w\\top.ER"), "D:\\w\\top.vhd 0 0:W0:User break !\r\n");
    EXPECT_THAT(StillRunning(), IsEmpty());
  }
}

TEST_F(SynthCommandTest, AnInterruptEndsTheOptimiserAtOnceAlsoWhileItsOutputIsPassedOn) {
  // This project type takes two wrappers: xvhdl, which leaves top.xnf, and improvex, the optimiser
  // that floods the host with output.
  platform::WriteIni(testing::kProjectFile, "project", "Type", "XILINX6");
  platform::WriteIni(testing::kProjectFile, "xilinx", "xfam", "XC4000E");
  platform::WriteIni(testing::kProjectFile, "device", "part", "4005EPC84-3");
  InstallWrapper("echo raw > top.xnf", "C:\\TOOLS\\xvhdl");
  // More than the host passes on in seconds.
  constexpr int64_t kPrinted = 1 << 20;
  // The first optimiser prints 2000000 bytes, more than the 1048576 waited for, and is gone before
  // the interrupt, so the host is only passing on what is left. The second prints until it is
  // ended; exec makes the noted number that of yes itself.
  const struct {
    const char* name;
    const char* optimiser;
    bool ends;
  } cases[] = {
      {"ended", "echo $$ >> $NOTE\nyes line | head -c 2000000", true},
      {"endless", "echo $$ >> $NOTE\nexec yes line", false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // The log of the round before would meet the size condition at once, and the interrupt would
    // come before the optimiser had started.
    platform::RemoveFile("D:\\w\\outmsg.log");
    InstallWrapper(each.optimiser, "C:\\TOOLS\\improvex");
    platform::Process host = StartHost("synth");
    ASSERT_TRUE(platform::WaitUntil(
        [&] {
          // A log that does not exist yet has size 0 here. The wrapper notes itself before it
          // prints, so once the size is reached an empty StillRunning() means that the tool has
          // ended, not that it has yet to begin.
          return platform::StatusOf("D:\\w\\outmsg.log").value_or(platform::FileStatus{}).size > kPrinted &&
                 (!each.ends || StillRunning().empty());
        },
        {.interval = std::chrono::milliseconds(5), .timeout = std::chrono::minutes(1)}));

    kill(host.id(), SIGINT);
    // A host that first passed on all the waiting output would miss this limit.
    EXPECT_TRUE(Ends(host, std::chrono::seconds(2)));
    EXPECT_THAT(platform::ListFiles("D:\\w", "kavro.*"), IsEmpty());
    EXPECT_THAT(platform::ListFiles("D:\\w", "top.xn*"), IsEmpty());
    EXPECT_THAT(StillRunning(), IsEmpty());
  }
}

// A reader that has seen enough, as `| head` does.
TEST_F(SynthCommandTest, AClosedOutputBreaksTheRunOffAndEndsTheOptimiser) {
  platform::WriteIni(testing::kProjectFile, "project", "Type", "XILINX6");
  platform::WriteIni(testing::kProjectFile, "xilinx", "xfam", "XC4000E");
  platform::WriteIni(testing::kProjectFile, "device", "part", "4005EPC84-3");
  InstallWrapper("echo raw > top.xnf", "C:\\TOOLS\\xvhdl");
  // Chatty, and then waits; bounded, as a run that is not ended would fill the disk.
  InstallWrapper("echo $$ >> $NOTE\nyes line | head -c 4000000\nexec sleep 1000", "C:\\TOOLS\\improvex");
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  testing::ForkedChild host([&]() -> int {
    // The host writes straight into the pipe. Both original ends are closed in the child, since a
    // read end left open in the host would keep the pipe readable and no SIGPIPE would come when
    // the test closes its own.
    dup2(output[1], STDOUT_FILENO);
    close(output[0]);
    close(output[1]);
    BecomeHost();
  });
  close(output[1]);
  // A blocking read would hang in the loop below when the pipe is empty, and the time limit of
  // WaitUntil() would not be looked at.
  fcntl(output[0], F_SETFL, O_NONBLOCK);
  int64_t read_in = 0;
  ASSERT_TRUE(platform::WaitUntil(
      [&] {
        char buffer[4096];
        for (ssize_t got = 0; (got = read(output[0], buffer, sizeof buffer)) > 0;) read_in += got;
        // More than the 65536 bytes that a Linux pipe holds by default, so the host is known to be
        // passing output on while the test reads.
        return read_in > 100000;
      },
      {.descriptors = {output[0]}, .timeout = std::chrono::minutes(1)}));
  // This was the last read end, so the host's next write to the pipe raises SIGPIPE.
  close(output[0]);

  EXPECT_EQ(host.Wait().signal, SIGPIPE);
  EXPECT_THAT(StillRunning(), IsEmpty());
  EXPECT_THAT(platform::ListFiles("D:\\w", "kavro.*"), IsEmpty());
  EXPECT_THAT(platform::ListFiles("D:\\w", "top.xn*"), IsEmpty());
  EXPECT_EQ(testing::ReadFile("D:\\w\\top.ER"), "D:\\w\\top.vhd 0 0:W0:User break !\r\n");
}

TEST_F(SynthCommandTest, AToolEndsWithTheHostThatWasKilled) {
  InstallWrapper(
      "trap '' TERM\necho $$ >> $NOTE\nsleep 1000 & echo $! >> $NOTE\n"
      "setsid sleep 1000 & echo $! >> $NOTE\nwait");
  platform::Process host = StartHost("synth");
  // The wrapper, its child and the child in another session. Killing the host earlier could leave
  // a process that the list does not show.
  ASSERT_TRUE(Noted(3));
  // SIGKILL cannot be caught, so no handler of the host can end the tool. The processes may go a
  // little after the host, hence the wait below.
  kill(host.id(), SIGKILL);
  host.Wait();
  EXPECT_TRUE(
      platform::WaitUntil([] { return StillRunning().empty(); },
                          {.interval = std::chrono::milliseconds(5), .timeout = std::chrono::seconds(5)}));
}

// The host is started deaf to the ends of its children, which makes the kernel drop them.
TEST_F(SynthCommandTest, ACrashedToolFailsTheRunAlsoWhenTheHostIgnoresItsChildren) {
  // The netlist is already there when the tool crashes, so the run must fail because of the
  // signal, and the netlist must be removed. Signal 11 is SIGSEGV.
  InstallWrapper("cp top.PAR top.edn\nkill -SEGV $$");
  testing::ForkedChild host([]() -> int {
    // An ignored signal stays ignored across exec, whereas a handler would be reset, so the host
    // really starts in this state.
    std::signal(SIGCHLD, SIG_IGN);
    dup2(open(testing::HostPath("C:\\out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
    BecomeHost();
  });
  EXPECT_EQ(host.Wait().code, 1);
  const std::string output = testing::ReadFile("C:\\out");
  EXPECT_THAT(output, HasSubstr("mmvhdl.exe was ended by signal 11\n"));
  EXPECT_THAT(output, EndsWith("Synthesis Failed !\n"));
  EXPECT_FALSE(platform::FileExists("D:\\w\\top.edn"));
}

// The host runs in the foreground of a terminal of its own; the tool's question there would stop it for good.
TEST_F(SynthCommandTest, AToolThatAsksOnTheTerminalGetsNoTerminalAndTheRunEnds) {
  // Both reads must come back without an answer for the script to reach cp: the first asks the
  // controlling terminal, the second standard input.
  InstallWrapper("echo $$ >> $NOTE\nread answer < /dev/tty\nread answer\ncp top.PAR top.edn");
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_TRUE(terminal >= 0 && grantpt(terminal) == 0 && unlockpt(terminal) == 0);
  // ptsname() returns a buffer that a later call may overwrite, so the name is copied. The other
  // side can be opened only after grantpt() and unlockpt().
  const std::string terminal_name = ptsname(terminal);
  testing::ForkedChild session([&] {
    // A new session has no terminal, and the first one that its leader opens without O_NOCTTY
    // becomes its controlling terminal, with the leader's group in the foreground. The forked host
    // inherits that group.
    setsid();
    const int own = open(terminal_name.c_str(), O_RDWR);
    const pid_t id = fork();
    if (id == 0) {
      for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(own, stream);
      BecomeHost();
    }
    int status = 0;
    // Without WUNTRACED waitpid() does not report a stopped child, so a host that the terminal
    // stopped shows up as one that did not end in time.
    const bool ended =
        platform::WaitUntil([&] { return waitpid(id, &status, WNOHANG) == id; },
                            {.interval = std::chrono::milliseconds(5), .timeout = std::chrono::seconds(30)});
    if (!ended) kill(id, SIGKILL);
    // 2 marks a host that had to be killed, apart from the 1 of a failed run.
    return ended ? WEXITSTATUS(status) : 2;
  });
  EXPECT_EQ(session.Wait().code, 0);
  EXPECT_TRUE(platform::FileExists("D:\\w\\top.edn"));
  close(terminal);
}

// Ctrl+Z in the host's terminal, and fg.
TEST_F(SynthCommandTest, AStopAndAContinueOfTheHostReachTheTool) {
  InstallWrapper("echo $$ >> $NOTE\nexec sleep 1000");
  platform::Process host = StartHost("synth");
  ASSERT_TRUE(Noted(1));
  const std::string state_file = "Z:\\proc\\" + std::to_string(StillRunning().at(0)) + "\\stat";
  const auto stopped = [&] {
    const std::string state = platform::ReadFileText(state_file).value_or("");
    // The program name stands in brackets and may itself hold spaces or brackets, so the search
    // runs from the right. In "4711 (sleep) T 1" the last bracket is at 11 and the state at 13; T
    // is a stopped process.
    const size_t end = state.rfind(')');
    return end != std::string::npos && state.substr(end + 2, 1) == "T";
  };
  const platform::WaitOptions bounded{.interval = std::chrono::milliseconds(5),
                                      .timeout = std::chrono::seconds(30)};
  // Only the host gets the signal, so a stopped tool shows that the host passed it on.
  kill(host.id(), SIGTSTP);
  EXPECT_TRUE(platform::WaitUntil(stopped, bounded));
  kill(host.id(), SIGCONT);
  EXPECT_TRUE(platform::WaitUntil([&] { return !stopped(); }, bounded));
  kill(host.id(), SIGINT);
  EXPECT_TRUE(Ends(host, std::chrono::seconds(30)));
}

// A script's own jobs stay, also where the script became the host.
TEST_F(SynthCommandTest, TheJobsOfAScriptThatBecameTheHostOutliveTheRun) {
  InstallWrapper("cp top.PAR top.edn");
  // exec keeps the process number, so the sleep is a child of the host although the host did not
  // start it. A host that ended all its children would take it along.
  InstallWrapper("sleep 1000 & echo $! >> $NOTE\nexec \"$@\"", "C:\\script");
  testing::ForkedChild script([]() -> int {
    const std::string program = testing::HostPath("C:\\script");
    const std::string host = testing::HostPath(testing::DeliveredProgram("pexin-host"));
    const std::string source = testing::HostPath("D:\\w\\top.vhd");
    setenv("QT_QPA_PLATFORM", "", 1);
    execl(program.c_str(), program.c_str(), host.c_str(), "synth", source.c_str(), nullptr);
    _exit(127);
  });
  EXPECT_EQ(script.Wait().code, 0);
  // The one left is the script's sleep, which the fixture's destructor ends.
  EXPECT_EQ(StillRunning().size(), 1u);
}

TEST_F(SynthCommandTest, MessagesAboutTheSourceBesideItCount) {
  const struct {
    const char* message;
    int status;
    const char* line;
  } cases[] = {
      {"top.vhd line 3 # 12: bad thing", 1, "D:\\w\\top.vhd 3 0:E:#12 bad thing\n"},
      {"top.vhd line 3 # 12: WARNING: odd thing", 0, "D:\\w\\top.vhd 3 0:W:#12 WARNING: odd thing\n"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.message);
    // The message lands inside a quoted printf format, so it must hold no quote, percent sign or
    // backslash. The netlist and the "1 Error" line are the same in both cases; the status turns
    // on the message about top.vhd alone.
    InstallWrapper(platform::Format(
        "cp top.PAR top.edn\nprintf 'analyze....\\nieee.vhd line 1 # 5: theirs\\n%s\\n1 Error\\n' > top.log",
        each.message));
    const testing::ProgramRun run = Host("synth");
    EXPECT_EQ(run.status.code, each.status);
    EXPECT_THAT(run.output, HasSubstr(each.line));
    EXPECT_THAT(run.output, Not(HasSubstr("theirs")));
  }
}

// The tool runs in our current directory, and writes its netlist there.
TEST_F(SynthCommandTest, ABrokenActmapRunLeavesNoNetlist) {
  platform::WriteIni(testing::kProjectFile, "project", "Type", "ACTEL");
  platform::WriteIni("D:\\w\\top.opt", "current", "compiler", "ACTMAP");
  // The tool crashes, or it interrupts the host and stays alive until it is ended. Either way the
  // netlist has been written before the run breaks.
  for (const char* end : {"kill -SEGV $$", "kill -INT $PPID; exec sleep 1000"}) {
    SCOPED_TRACE(end);
    InstallWrapper(std::string("echo netlist > top.edn\n") + end, "C:\\WINDOWS\\actmapw");
    platform::Process host = StartHost("synth");
    ASSERT_TRUE(Ends(host, std::chrono::minutes(1)));
    EXPECT_THAT(testing::ReadFile("C:\\out"), HasSubstr("Synthesis Failed !\n"));
    EXPECT_FALSE(platform::FileExists("C:\\top.edn"));
  }
}

TEST_F(SynthCommandTest, SaysWhatIsMissing) {
  EXPECT_THAT(Host("synth", "D:\\none.vhd").errors, HasSubstr("cannot find"));
  // A name that the system cannot follow is not a missing file.
  std::filesystem::create_symlink("b", testing::HostPath("D:\\a"));
  // The two links point at each other, so following either one fails with a loop error.
  std::filesystem::create_symlink("a", testing::HostPath("D:\\b"));
  const struct {
    // Linux file systems commonly allow 255 bytes in a name; this one has 304.
    std::string source;
    const char* reason;
  } kUnreadable[] = {
      {"D:\\" + std::string(300, 'x') + ".vhd", ": File name too long"},
      {"D:\\a\\top.vhd", ": Too many levels of symbolic links"},
  };
  for (const auto& [source, reason] : kUnreadable) {
    const testing::ProgramRun run = Host("synth", source);
    EXPECT_EQ(run.status.code, 1);
    EXPECT_THAT(run.errors, HasSubstr(reason));
    EXPECT_THAT(run.errors, Not(HasSubstr("cannot find")));
  }
  for (const char* command : {"options", "log"}) {
    const testing::ProgramRun run = Host(command);
    EXPECT_EQ(run.status.code, 1);
    EXPECT_THAT(run.errors, HasSubstr("needs a display"));
  }
}

}  // namespace
}  // namespace pexin::host
