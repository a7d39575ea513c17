// The disk fills up while a tool runs: what the run has to say must still reach the caller.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "library/tests/disk_hook.h"
#include "platform/format.h"
#include "synthesis/abel/config_build.h"
#include "synthesis/abel/tests/abel_fixture.h"
#include "synthesis/logs/converters.h"
#include "synthesis/tests/fixture.h"

namespace pexin::synthesis {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::WriteFile;

constexpr char kNoSpace[] = "No space left on device";

std::string RealHostPath(std::string_view path) {
  char resolved[PATH_MAX];
  const std::string host = testing::HostPath(path);
  return realpath(host.c_str(), resolved) ? resolved : host;
}

// Once `trigger` exists, the changes under `directory` whose number `stopped` accepts find the disk full.
void FillDisk(
    std::string_view trigger, std::string_view directory,
    std::function<bool(int)> stopped = [](int) { return true; }) {
  testing::SetDiskHook([trigger = testing::HostPath(trigger), directory = RealHostPath(directory) + "/",
                        stopped = std::move(stopped), count = 0](const testing::DiskChange& change) mutable {
    if (!change.needs_space || !change.path || access(trigger.c_str(), F_OK) != 0) return true;
    return !std::string_view(change.path).starts_with(directory) || !stopped(++count);
  });
}

// The writes to the file `name` in `directory` after the first `whole` find the disk full, which fills in the
// middle of the first of them.
void FillDiskWhileAddingTo(std::string_view directory, std::string_view name, int whole = 0) {
  testing::SetShortWrites(true);
  testing::SetDiskHook([path = RealHostPath(directory) + "/" + std::string(name),
                        whole](const testing::DiskChange& change) mutable {
    return change.inode == 0 || !change.path || change.path != path || whole-- > 0;
  });
}

// Once the tool's log `trigger` exists, the writes of files in `directory`, or with `at_rename` the renames
// onto the list `list` there, fail.
void FailTheList(std::string_view trigger, std::string_view directory, std::string_view list,
                 bool at_rename) {
  testing::SetDiskHook([at_rename, trigger = testing::HostPath(trigger),
                        directory = RealHostPath(directory) + "/",
                        list = std::string(list)](const testing::DiskChange& change) {
    if (!change.path || access(trigger.c_str(), F_OK) != 0) return true;
    const std::string_view path = change.path;
    if (at_rename) return change.inode != 0 || path != directory + list;
    return change.inode == 0 || !path.starts_with(directory);
  });
}

// Gives the disk back whole after each test.
template <class Base>
class OnAFailingDisk : public Base {
 protected:
  ~OnAFailingDisk() override {
    testing::SetDiskHook({});
    testing::SetShortWrites(false);
    testing::SetDiskError(ENOSPC);
  }

  std::vector<std::string> BoxTexts() const { return this->user_.BoxTexts(); }
};

class FullDiskTest : public OnAFailingDisk<SynthesisTest> {
 protected:
  FullDiskTest() { SetKeys(kTopOptions, "Metamor", {{"IMPROVEX", "0"}}); }
};

class AbelDiskTest : public OnAFailingDisk<AbelTest> {};

class AsylDiskTest : public OnAFailingDisk<SynthesisTest> {
 protected:
  AsylDiskTest() {
    SetKeys(kTopOptions, "current", {{"compiler", "ASYL+ (IST)"}});
    platform::SetEnvironmentVariable("ASYLDIR", "C:\\Tools");
  }
};

class GalileoDiskTest : public OnAFailingDisk<SynthesisTest> {
 protected:
  GalileoDiskTest() {
    SetKeys(kTopOptions, "current", {{"compiler", "GALILEO (Exemplar)"}});
    platform::SetEnvironmentVariable("EXEMPLAR", "C:\\EXEMPLAR");
  }
};

// The result is that of a list that could not be written; the messages go out as status lines instead.
TEST_F(FullDiskTest, TheMessagesOfAnUnwrittenListAreStillShown) {
  const struct {
    bool project;
    const char* log;
    std::string message;
  } kCases[] = {
      {false, "analyze....\nD:\\w\\top.vhd line 3 # 12: WARNING: signal s has no driver\n",
       "D:\\w\\top.vhd 3 0:W:#12 WARNING: signal s has no driver"},
      {true, "# 4: bad\n", "D:\\w\\top.vhd 0 0:E:#4 bad"},
  };
  SetSheets("VHDL", {});
  for (const auto& [project, log, message] : kCases) {
    SCOPED_TRACE(log);
    if (project) SetSheets("VHDL", {"top.vhd"});
    const std::string name = project ? "demo" : "top";
    ScriptedTool("xvhdl.exe").Writes(name + ".xnf", "netlist").Writes(name + ".log", log);
    FillDisk("D:\\w\\" + name + ".log", "D:\\w");
    const RunResult run = project ? CompileProject() : Compile();
    testing::SetDiskHook({});

    EXPECT_EQ(run.result, 3);
    EXPECT_EQ(run.errors(), "(none)");
    const std::string status = TakeStatus();
    EXPECT_THAT(status, HasSubstr("0 " + message + "\n"));
    EXPECT_THAT(status, HasSubstr("0 Synthesis Failed !\n"));
    EXPECT_THAT(BoxTexts(), Contains(platform::Format("Cannot write %s: %s.", run.error_file, kNoSpace)));
    user_.boxes.clear();
  }
}

// A list that is added to stays as it was when it cannot be written, at whichever change that fails, and the
// listing's error counts all the same.
TEST_F(FullDiskTest, AListThatCannotBeAddedToStaysAsItWas) {
  const std::string old_list = Crlf("D:\\w\\a.abl 0 0:E0:old\n");
  const std::string new_list = old_list + Crlf("c.abl 0 0:E:Fatal Error 5\n");
  WriteFile("C:\\job\\log", Crlf("Fatal Error 5\n"));
  for (int failing = 1;; ++failing) {
    SCOPED_TRACE(failing);
    WriteFile("C:\\job\\list", old_list);
    FillDisk("C:\\job\\log", "C:\\job", [failing](int change) { return change == failing; });
    EXPECT_TRUE(ConvertAbelLog("C:\\job\\log", "c.abl", "C:\\job\\list"));
    testing::SetDiskHook({});
    if (BoxTexts().empty()) {
      EXPECT_EQ(testing::ReadFile("C:\\job\\list"), new_list);
      EXPECT_GT(failing, 1);
      break;
    }
    EXPECT_EQ(testing::ReadFile("C:\\job\\list"), old_list);
    EXPECT_EQ(TakeStatus(), "0 c.abl 0 0:E:Fatal Error 5\n");
    EXPECT_THAT(BoxTexts(), ElementsAre(platform::Format("Cannot write C:\\job\\list: %s.", kNoSpace)));
    user_.boxes.clear();
  }
}

// The mailbox cannot take the last line of a run whose netlist is made.
TEST_F(FullDiskTest, TheVerdictIsShownWhenTheMailboxCannotTakeIt) {
  ScriptedTool("xvhdl.exe").Writes("top.xnf", "netlist");
  FillDisk("D:\\w\\top.xnf", "C:\\PEXIN\\PROJECTS");
  const RunResult run = Compile();
  testing::SetDiskHook({});

  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(TakeStatus(),
            "2 Compilation Started\n2 Compile files:\n2 D:\\w\\top.vhd\n"
            "2 Execute: C:\\TOOLS\\xvhdl.exe @D:\\w\\top.PAR\n");
  EXPECT_THAT(BoxTexts(), ElementsAre("Synthesis Successful"));
}

// An addition that the disk cannot take is taken back whole: a cut line would read as a message of its own,
// and the next addition would run on after it.
TEST_F(AbelDiskTest, AnAdditionThatFillsTheDiskLeavesOnlyWholeLines) {
  ScriptedTool("abl2xnf.exe").Writes("err.err", "Warning: odd\n");
  FillDiskWhileAddingTo("D:\\w", "c.ER");
  const RunResult run = Compile(kAbelSource);
  testing::SetDiskHook({});

  EXPECT_EQ(run.result, 3);
  EXPECT_EQ(testing::ReadFile("D:\\w\\c.ER"), Crlf("D:\\w\\c.abl 0 0:W:odd\n"));
  EXPECT_THAT(BoxTexts(), Contains("Synthesis Failed !"));
}

TEST_F(AbelDiskTest, TheBuildLogKeepsOnlyWholeAdditions) {
  platform::ChangeDirectory("D:\\w");
  SetDevice("LATTICE");
  WriteFile("C:\\Test.cfg",
            "[Macro_compile]\nlist=Unknown,Compile\n[Compile]\nlist=unknown step\n"
            "step=tool.exe,DOS,module,module,abl,one,-o %O\n");
  ScriptedTool("tool.exe").Prints("printed\n").WritesArgumentAfter("-o", "");
  FillDiskWhileAddingTo("D:\\w", "c.log", 1);
  const BuildOutcome outcome = RunConfigBuild(
      {.recipe_file = "C:\\Test.cfg", .design = "c", .option_file = kAbelOptions, .tag = "FSM"});
  testing::SetDiskHook({});

  EXPECT_EQ(outcome.result, ToolResult::kFailure);
  EXPECT_EQ(testing::ReadFile("D:\\w\\c.log"), Crlf("#Created by Q48_SYN 2.60.0.39 \n"));
}

// The listing's fatal error fails the run as it would with the list written, and the box names the reason.
TEST_F(AbelDiskTest, AFatalErrorFailsTheRunAlsoWhenTheListCannotBeWritten) {
  const struct {
    int error_number;
    bool at_rename;
    const char* reason;
  } kCases[] = {
      {ENOSPC, false, kNoSpace},
      {EIO, true, "Input/output error"},
      {ENAMETOOLONG, true, "File name too long"},
      {ELOOP, true, "Too many levels of symbolic links"},
  };
  ScriptedTool("abl2xnf.exe").Writes("c.xnf", "new").Writes("err.err", "Fatal Error: out of terms\n");
  for (const auto& [error_number, at_rename, reason] : kCases) {
    SCOPED_TRACE(reason);
    platform::RemoveFile("D:\\w\\err.err");
    testing::SetDiskError(error_number);
    FailTheList("D:\\w\\err.err", "D:\\w", "c.ER", at_rename);
    const RunResult run = Compile(kAbelSource);
    testing::SetDiskHook({});

    EXPECT_EQ(run.result, 3);
    const std::string status = TakeStatus();
    EXPECT_THAT(status, HasSubstr("0 D:\\w\\c.abl 0 0:E:Fatal Error: out of terms\n"));
    EXPECT_THAT(status, HasSubstr("0 Synthesis Failed !\n"));
    EXPECT_THAT(status, Not(HasSubstr("Synthesis Successful")));
    EXPECT_THAT(BoxTexts(), Contains(platform::Format("Cannot write D:\\w\\c.ER: %s.", reason)));
    user_.boxes.clear();
  }
}

// Any line of the tool's log fails the run, as it does with the list written, even though the netlist is new.
TEST_F(AsylDiskTest, TheLogsMessagesFailTheRunAlsoWhenTheListCannotBeWritten) {
  const struct {
    int error_number;
    bool at_rename;
    const char* line;
    const char* reason;
  } kCases[] = {
      {ENOSPC, false, "E L1:C1 bad", kNoSpace},
      {EIO, true, "E L1:C1 bad", "Input/output error"},
      {EIO, false, "W L12:C3 unused", "Input/output error"},
  };
  for (const auto& [error_number, at_rename, line, reason] : kCases) {
    SCOPED_TRACE(reason);
    platform::RemoveFile("D:\\w\\0000.log");
    ScriptedTool("gasyl.exe").Writes("top.XNF", "netlist").Writes("0000.log", std::string(line) + "\n");
    testing::SetDiskError(error_number);
    FailTheList("D:\\w\\0000.log", "D:\\w", "top.ER", at_rename);
    const RunResult run = Compile();
    testing::SetDiskHook({});

    EXPECT_EQ(run.result, 3);
    EXPECT_EQ(run.errors(), "(none)");
    const std::string status = TakeStatus();
    EXPECT_THAT(status, HasSubstr(platform::Format("0 %s\n", line)));
    EXPECT_THAT(status, HasSubstr("0 Synthesis Failed !\n"));
    EXPECT_THAT(status, Not(HasSubstr("Synthesis Successful")));
    EXPECT_FALSE(platform::FileExists("D:\\w\\top.xas"));
    EXPECT_THAT(BoxTexts(), ElementsAre(platform::Format("Cannot write D:\\w\\top.ER: %s.", reason)));
    user_.boxes.clear();
  }
}

// A check has no netlist to go by: the log's messages fail it, whether or not their list could be written.
TEST_F(GalileoDiskTest, ACheckWithMessagesFailsAlsoWhenTheListCannotBeWritten) {
  const struct {
    int error_number;
    bool at_rename;
    const char* reason;
  } kCases[] = {
      {ENOSPC, false, kNoSpace},
      {EIO, true, "Input/output error"},
  };
  ScriptedTool("gc.exe").Writes("top.log", "\"top.vhd\", line 12: syntax error\n");
  for (const auto& [error_number, at_rename, reason] : kCases) {
    SCOPED_TRACE(reason);
    platform::RemoveFile("D:\\w\\top.log");
    testing::SetDiskError(error_number);
    FailTheList("D:\\w\\top.log", "D:\\w", "top.ER", at_rename);
    const RunResult run = CheckSyntax();
    testing::SetDiskHook({});

    EXPECT_EQ(run.result, 3);
    const std::string status = TakeStatus();
    EXPECT_THAT(status, HasSubstr("0 D:\\w\\top.vhd 12 0:E:syntax error\n"));
    EXPECT_THAT(status, HasSubstr("0 Check Failed !\n"));
    EXPECT_THAT(status, Not(HasSubstr("Successful")));
    EXPECT_THAT(BoxTexts(), ElementsAre(platform::Format("Cannot write D:\\w\\top.ER: %s.", reason)));
    user_.boxes.clear();
  }
}

}  // namespace
}  // namespace pexin::synthesis
