#include "platform/process.h"

#include <sys/stat.h>

#include <csignal>

#include "platform/events.h"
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

const WaitOptions kOften{.interval = std::chrono::milliseconds(1), .timeout = std::chrono::minutes(1)};

bool Ends(std::string_view process_id) {
  const std::string command_line = "Z:\\proc\\" + std::string(Trim(process_id)) + "\\cmdline";
  return WaitUntil([&] { return ReadFileText(command_line).value_or("").empty(); }, kOften);
}

TEST_F(Processes, GetArgumentsDirectoryAndEnvironmentAsGiven) {
  WriteScript("C:\\bin\\tool", R"sh(printf '%s|' "$@" "$XACT" "${PWD##*/}"; echo oops >&2; exit 3)sh");

  Result<Process> tool = Process::Start({.program = "C:\\BIN\\TOOL.EXE",
                                         .arguments = {"a b;$(touch x)", ""},
                                         .directory = "D:\\",
                                         .output_file = "out",
                                         .error_file = "out",
                                         .environment = {{"XACT", "C:\\X"}}});
  EXPECT_EQ(tool->Wait().code, 3);
  EXPECT_EQ(testing::ReadFile("out"), "a b;$(touch x)||C:\\X|d|oops\n");
}

TEST_F(Processes, SayWhyTheyCannotStart) {
  testing::WriteFile("plain.exe", "");
  testing::WriteFile("junk", "MZ");
  chmod("junk", 0700);

  EXPECT_EQ(Process::Start({.program = "sh"}).error(), Error::kNotFound);
  EXPECT_EQ(Process::Start({.program = "plain.exe"}).error(), Error::kNotExecutable);
  EXPECT_EQ(Process::Start({.program = "junk"}).error(), Error::kNotExecutable);
  EXPECT_NE(FindProgram("SH.EXE"), std::nullopt);
}

TEST_F(Processes, KillEndsTheWholeGroupEvenWhenSuspended) {
  WriteScript("tool", "sleep 1000 & echo $! > pid.new; mv pid.new pid; wait");
  Process tool = *Process::Start({.program = "tool"});
  ASSERT_TRUE(WaitUntil([] { return FileExists("pid"); }, kOften));

  tool.Suspend();
  tool.Kill();
  EXPECT_EQ(tool.Poll()->signal, SIGKILL);
  EXPECT_TRUE(Ends(testing::ReadFile("pid")));
}

TEST_F(Processes, AnInterruptEndsASuspendedChildAndATerminationEndsBoth) {
  WriteScript("tool", "exec sleep 1000");
  for (const int signal : {SIGINT, SIGTERM}) {
    testing::ForkedChild program([signal] {
      std::signal(signal, SIG_DFL);
      ForwardInterruptsToChild();
      Process tool = *Process::Start({.program = "tool"});
      testing::WriteFile("pid", std::to_string(tool.id()));
      tool.Suspend();
      std::raise(signal);
      return tool.Wait().signal;
    });
    const ExitStatus status = program.Wait();
    EXPECT_EQ(signal == SIGINT ? status.code : status.signal, signal);
    EXPECT_TRUE(Ends(testing::ReadFile("pid")));
  }
}

TEST_F(Processes, FindModulesByTheirDosNames) {
  EXPECT_NE(Module::Load("PEXIN_PLATFORM.DLL"), std::nullopt);
  EXPECT_EQ(Module::Load("MISSING"), std::nullopt);
  EXPECT_EQ(NamePart(ModuleFileName("a text of this program")), "platform_test");
}

}  // namespace
}  // namespace pexin::platform
