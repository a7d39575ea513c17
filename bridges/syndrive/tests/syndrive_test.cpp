/*
 * Runs the SYNDRIVE commands against scripted synthesis tools and checks what reaches the caller's
 * window, the status lines, the project file and the exit status. RunProcess starts the delivered
 * program with the caller's handle as its first argument; Choose and the tests of "e" call
 * syndrive::Run in the test's own process instead, with window 0. A ScriptedTool has to be in
 * place before the command that runs it, and ToolRuns tells afterwards which runs took place and
 * with what arguments.
 */
#include "bridges/syndrive/syndrive.h"

#include <sys/stat.h>

#include <csignal>

#include "bridges/syndrive/command_line.h"
#include "platform/events.h"
#include "platform/format.h"
#include "synthesis/tests/fixture.h"

namespace pexin::syndrive {
namespace {

using project_manager::StatusLine;
using synthesis::KeysOf;
using synthesis::ScriptedTool;
using synthesis::SetKeys;
using synthesis::SheetDriver;
using synthesis::ToolRuns;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;
using testing::kProjectFile;
using ::testing::Not;
using ::testing::StartsWith;

constexpr char kExpressKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Synopsys\\FPGA Express\\CurrentVersion";

class SyndriveTest : public synthesis::SynthesisTest {
 protected:
  // SYNDRIVE finds the project file for the record of a failed update through this entry. One test
  // points it elsewhere to make that record fail.
  SyndriveTest() { SetKeys("KAVRO.INI", "Paths", {{"PROJECTS", "C:\\PEXIN\\PROJECTS"}}); }

  // Gives what the program wrote to standard error.
  std::string RunProcess(std::vector<std::string> arguments, int status = 0) {
    // The window comes first on each command line, so tests pass just the command and its
    // operands: {"m", "a.vhd"} becomes handle, "m", "a.vhd".
    arguments.insert(arguments.begin(), std::to_string(caller_.handle()));
    const testing::ProgramRun run = testing::RunProgram(testing::DeliveredProgram("SYNDRIVE"), arguments);
    EXPECT_EQ(run.status.code, status);
    return run.errors;
  }

  void Choose(const std::function<void(SheetDriver&)>& use) {
    // The handler has to be set before Run, because the dialog is modal and Run returns only after
    // it has closed.
    OnNextSheet(use);
    syndrive::Run({"0", "Select"});
  }

  static synthesis::RecordedRun AwaitRun(size_t index) {
    // The program that "e" opens runs on its own, so its record can arrive after Run has returned.
    // Index 0 waits for one recorded run, index 1 for two.
    platform::WaitUntil([&] { return ToolRuns().size() > index; },
                        {.interval = std::chrono::milliseconds(5)});
    return ToolRuns()[index];
  }
};

TEST(SyndriveCommandLine, UpdateFieldsAreTokensHoweverTheLineWasCut) {
  // One update, cut in three ways: with the quotes already honoured, at each blank with the quotes
  // left in, and not at all. In the second, "7x" still reads as 7 and the surplus "GLOBAL" is
  // ignored.
  const std::vector<std::string> lines[] = {
      {"5", "u", "a.vhd", "my macro", "12", "7"},
      {"5", "u", "'a.vhd'", "\"my", "macro'", "12", "7x", "GLOBAL"},
      {" 5\tu a.vhd \"my macro\" 12 7"},
  };
  for (const auto& line : lines) {
    const UpdateArgs update = ParseUpdateArgs(line).value();
    EXPECT_EQ(std::tie(update.source, update.description, update.library_id, update.object_id),
              std::tuple("a.vhd", "my macro", 12, 7));
  }
  // An empty description keeps its place, so 7 is still read as the object id, and a library id
  // that is not a number does not refuse the update.
  EXPECT_EQ(ParseUpdateArgs({"5", "u", "a.vhd", "", "x", "7"}).value().object_id, 7);
  // Five fields where six are needed: the object id is missing.
  EXPECT_FALSE(ParseUpdateArgs({"5", "u", "a.vhd", "text", "12"}));
  EXPECT_TRUE(ParseUpdateArgs({"5", "u", "a.vhd", std::string(260, 'd'), "12", "7"}));
  // Without a numeric window or without a command there is no command line, and Run then returns
  // true without doing anything.
  EXPECT_FALSE(ParseCommandLine({"window", "c"}));
  EXPECT_FALSE(ParseCommandLine({"5"}));
}

TEST_F(SyndriveTest, AMacroUpdateReachesTheCallerOrLeavesItsErrorFile) {
  testing::WriteFile("D:\\w\\t.vhd", synthesis::Vhdl("t"));
  SetKeys("D:\\w\\t.opt", "Metamor", {{"IMPROVEX", "0"}});
  const std::vector<std::string> update = {"u", "D:\\w\\t.vhd", "my macro", "12", "7"};

  // The tool leaves an error in its log and no t.xnf, so the update fails. The caller gets no
  // request, and the error file's path is recorded under the source's stem.
  ScriptedTool("xvhdl.exe").Writes("t.log", "# 1: bad\n");
  RunProcess(update);
  EXPECT_THAT(caller_.messages(), Not(Contains(Field(&platform::Message::id, WM_PCM_REQUEST))));
  EXPECT_EQ(KeysOf(kProjectFile, "SYNDRIVE"), "t=D:\\w\\t.ER\n");

  // With a t.xnf the update succeeds. UpdateMacro removes the SYNDRIVE section before it does
  // anything else, which is why the entry of the failed run is gone below.
  ScriptedTool("xvhdl.exe").Writes("t.xnf", "net");
  RunProcess(update);
  EXPECT_THAT(caller_.messages(), Contains(platform::Message{WM_PCM_REQUEST, 4, 3}));
  EXPECT_THAT(KeysOf(kProjectFile, "APP_48"),
              HasSubstr("lid=12\noid=7\nsource=D:\\w\\t.xas\nformat=\ndescription=my macro\n"));
  EXPECT_EQ(KeysOf(kProjectFile, "SYNDRIVE"), "");
  EXPECT_EQ(status_.back(), (StatusLine{4, 2, "Synthesis Successful"}));
}

TEST_F(SyndriveTest, AFailedUpdateIsRecordedUnderTheSourcesNameAsAKeyCanHoldIt) {
  // An "=" would end the key, and a leading ";" or "[" would turn the line into a comment or a
  // section, so they are replaced. Inside a key ";" and "[" do no harm, so "a;[" stays. The empty
  // stem becomes "_", since a list of keys would end at an empty one.
  const std::pair<std::string, std::string> cases[] = {{"a=b=c", "a_b_c"}, {";a", "_a"}, {"[a]", "_a]"},
                                                       {" ;a", "_a"},      {"", "_"},    {"a;[", "a;["}};
  for (const auto& [stem, key] : cases) {
    SCOPED_TRACE(stem);
    testing::WriteFile("D:\\w\\" + stem + ".vhd", synthesis::Vhdl("t"));
    SetKeys("D:\\w\\" + stem + ".opt", "Metamor", {{"IMPROVEX", "0"}});
    ScriptedTool("xvhdl.exe").Writes(stem + ".log", "# 1: bad\n");
    RunProcess({"u", "D:\\w\\" + stem + ".vhd", "macro", "12", "7"});
    EXPECT_EQ(KeysOf(kProjectFile, "SYNDRIVE"), key + "=D:\\w\\" + stem + ".ER\n");
  }

  // Where nothing can be recorded, the failure shows in the exit status.
  SetKeys("KAVRO.INI", "Paths", {{"PROJECTS", "C:\\NOWHERE"}});
  // The source is that of the last case, so its key is storable; what differs is the place of the
  // record. WriteIni fails there, UpdateMacro returns false and the exit status is 1.
  ScriptedTool("xvhdl.exe").Writes("a;[.log", "# 1: bad\n");
  RunProcess({"u", "D:\\w\\a;[.vhd", "macro", "12", "7"}, 1);
}

TEST_F(SyndriveTest, SynthesisesASourceWithBlanksInItsPathOrTheProject) {
  testing::WriteFile("D:\\my work\\t.vhd", synthesis::Vhdl("t"));
  synthesis::SetSheets("VHDL", {"top.vhd"});
  ScriptedTool("xvhdl.exe");

  // An unknown command and an "m" without a source both end with status 0 and start no tool, so
  // two runs are counted below, not four.
  RunProcess({"x"});
  RunProcess({"m"});
  // The path arrives cut at its blank and has to be joined again before it is used.
  RunProcess({"m", "D:\\my", "work\\t.vhd"});
  // The first letter decides, in either case, so this word acts as "c".
  RunProcess({"Compile"});

  ASSERT_EQ(ToolRuns().size(), 2u);
  EXPECT_THAT(ToolRuns()[0].arguments, ElementsAre("@D:\\my work\\t.PAR"));
  EXPECT_THAT(ToolRuns()[1].arguments, ElementsAre("@D:\\w\\demo.PAR"));
}

TEST_F(SyndriveTest, EndsWithOneWhenItCannotMakeItsWindowAndRunsNothing) {
  synthesis::SetSheets("VHDL", {"top.vhd"});
  ScriptedTool("xvhdl.exe");
  // Windows are made only in a directory that no other user can enter.
  const std::string windows = platform::Format("%s/.windows-%u", home_.host_path(), geteuid());
  // Others can now enter the directory, so the main window gets handle 0 and Run returns false
  // before it looks at which command was given.
  ASSERT_EQ(chmod(windows.c_str(), 0755), 0);
  for (const char* command : {"c", "m D:\\w\\top.vhd", "e", "u D:\\w\\top.vhd macro 12 7"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(RunProcess({command}, 1), "SYNDRIVE: cannot make its window, since the window directory " +
                                            windows + " is not private to this user\n");
  }
  ASSERT_EQ(chmod(windows.c_str(), 0700), 0);
  // Neither a tool run nor a status line: standard error and the exit status are all that tells of
  // the failure.
  EXPECT_THAT(ToolRuns(), ::testing::IsEmpty());
  EXPECT_EQ(TakeStatus(), "");
}

// The tool has a process group of its own, which a terminal's signals do not reach.
TEST_F(SyndriveTest, ASignalBreaksTheRunOffAndEndsTheToolWithIt) {
  constexpr char kProcesses[] = "C:\\processes";
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1}) {
    SCOPED_TRACE(signal);
    // The script appends to this file, so process ids of the previous round would otherwise be
    // checked again.
    platform::RemoveFile(kProcesses);
    // The script notes its own process id and that of a background sleep, then sends the signal to
    // its parent, which is SYNDRIVE. The sleep lasts far longer than the test, so a process that
    // was not ended would be found.
    testing::WriteFile(
        "C:\\TOOLS\\xvhdl.exe",
        platform::Format("#!/bin/sh\nPATH=/usr/bin:/bin\necho $$ >> %s\nsleep 1000 & echo $! >> %s\n"
                         "kill -%d $PPID\nwait\n",
                         testing::HostPath(kProcesses), testing::HostPath(kProcesses), signal));
    chmod(testing::HostPath("C:\\TOOLS\\xvhdl.exe").c_str(), 0700);

    const testing::ProgramRun run =
        testing::RunProgram(testing::DeliveredProgram("SYNDRIVE"),
                            {std::to_string(caller_.handle()), "m", synthesis::kTopSource});
    // The program dies of the signal itself rather than with an exit code, although it first
    // breaks the run off and cleans up.
    EXPECT_EQ(run.status.signal, signal);
    EXPECT_TRUE(platform::WaitUntil(
        [&] { return std::ranges::count(status_, "User break !", &StatusLine::text) > 0; },
        {.timeout = std::chrono::seconds(10)}));
    const std::vector<int> running = testing::StillRunning(kProcesses);
    EXPECT_THAT(running, ::testing::IsEmpty());
    // Has work to do only when the expectation above failed; it keeps the sleepers from outliving
    // the test.
    for (const int process : running) kill(process, SIGKILL);
    // A "User break !" left from this round would satisfy the wait of the next one.
    status_.clear();
  }
}

TEST_F(SyndriveTest, TheDialogStoresOnlyAConfirmedTool) {
  // This use never presses OK, so the choice of Abel must leave "current" empty.
  Choose([](SheetDriver& dialog) {
    EXPECT_THAT(dialog.Items(1000), ::testing::IsSupersetOf({"Metamor (MMVHDL)", "XVHDL"}));
    EXPECT_EQ(dialog.Items(1000).back(), "XVHDL");
    EXPECT_EQ(dialog.Text(1000), "XVHDL");
    dialog.Click(1002);
    EXPECT_EQ(dialog.Text(1000), "XABEL (Xilinx)");
  });
  EXPECT_EQ(KeysOf(kProjectFile, "current"), "");

  // For this device Abel leaves the list disabled, and a click on VHDL enables it again.
  synthesis::SetDevice("ACTEL");
  Choose([](SheetDriver& dialog) {
    dialog.Click(1002);
    EXPECT_FALSE(dialog.IsEnabled(1000));
    dialog.Click(1001);
    dialog.Select(1000, {"ACTMAP"});
    dialog.Ok();
  });
  // OK with no tool to choose must keep the stored one, so ACTMAP is still there afterwards.
  Choose([](SheetDriver& dialog) {
    dialog.Click(1002);
    dialog.Ok();
  });
  EXPECT_EQ(KeysOf(kProjectFile, "current"), "compiler=ACTMAP\n");
}

TEST_F(SyndriveTest, FpgaExpressIsFoundThroughTheRegistry) {
  syndrive::Run({"0", "e"});
  EXPECT_THAT(status_, ElementsAre(StatusLine{
                           4, 0, std::string("Cannot find ") + kExpressKey + "\\BinPn value in registry"}));
  status_.clear();

  // The value names a directory, to which fpgaexp.exe is added. No such program exists yet, so the
  // start fails and the status shows the whole command.
  SetKeys(platform::kRegistryFile, kExpressKey, {{"BinPn", "C:\\my express"}});
  syndrive::Run({"0", "e", "D:\\a b.exp"});
  EXPECT_EQ(TakeStatus(), "0 Cannot execute: C:\\my express\\fpgaexp.exe D:\\a b.exp\n");

  ScriptedTool("C:\\my express\\fpgaexp.exe");
  syndrive::Run({"0", "e", "D:\\a b.exp"});
  EXPECT_THAT(AwaitRun(0).arguments, ElementsAre("D:\\a b.exp"));

  // With a window of this title open, the command brings it to the front instead of starting the
  // program again.
  const testing::RecordingWindow running({.title = "FPGA Express"});
  syndrive::Run({"0", "e"});
  EXPECT_THAT(running.messages(), ElementsAre(platform::Message{platform::kActivateMessage}));
}

TEST_F(SyndriveTest, AFileGoesToTheProgramOfItsType) {
  // The extension leads to a type, and the type's open command to a program. The quotes keep the
  // blank in the program's path, and %1 gives way to the file.
  SetKeys(platform::kRegistryFile, "HKEY_CLASSES_ROOT\\.vhd", {{"", "vhdl"}});
  SetKeys(platform::kRegistryFile, "HKEY_CLASSES_ROOT\\vhdl\\shell\\open\\command",
          {{"", "\"C:\\my tools\\ed.exe\" %1"}});
  ScriptedTool("C:\\my tools\\ed.exe");

  syndrive::Run({"0", "e", synthesis::kTopSource});

  EXPECT_THAT(AwaitRun(0).arguments, ElementsAre(synthesis::kTopSource));
  EXPECT_THAT(AwaitRun(0).directory, StartsWith("C:\\WINDOWS"));
  EXPECT_EQ(TakeStatus(), "");
}

}  // namespace
}  // namespace pexin::syndrive
