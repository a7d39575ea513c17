// Whole roads through the system, each step a real process or a call of the delivered libraries.
#include <sys/prctl.h>
#include <sys/wait.h>

#include <csignal>
#include <map>

#include "platform/events.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/scope_exit.h"
#include "platform/text.h"
#include "shared/library.h"
#include "shared/project.h"
#include "synthesis/tests/fixture.h"

namespace pexin::host {
namespace {

using ::testing::Contains;
using ::testing::ContainsRegex;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// What it printed.
std::string Host(std::vector<std::string> arguments) {
  // The sum is zero only if the program neither failed nor was ended by a signal. A failure is
  // recorded, but the test goes on with whatever was printed.
  const testing::ProgramRun run = testing::RunProgram(testing::DeliveredProgram("pexin-host"), arguments);
  EXPECT_EQ(run.status.code + run.status.signal, 0) << run.errors;
  return run.output;
}

// The sheets and pictures, by file name.
std::map<std::string, std::string> Draw(const std::string& netlist, const std::string& directory) {
  // Everything in the directory is taken for a result of this run, so each call needs a directory
  // of its own.
  Host({"draw", netlist, "--landscape", "--wireless", "--out", directory});
  std::map<std::string, std::string> files;
  for (const std::string& name : platform::ListFiles(directory)) {
    files[name] = testing::ReadFile(platform::JoinPath(directory, name));
  }
  return files;
}

// Optimises the work library, puts a copy of it in its place in the project, and deletes it.
void MoveProjectToOptimisedCopy() {
  B_BTRVINIT(0);
  // Ends the session on every way out, also when one of the assertions below returns early.
  const platform::ScopeExit end_session(B_BTRVSTOP);
  const int16_t work = PCM_GET_WORK_LIB_ID();
  int16_t copy = 0;
  ASSERT_TRUE(platform::MakeDirectories("D:\\COPY"));
  // The order matters: the library is optimised before it is copied, so that the copy is made from
  // the optimised one, and it is deleted only when the copy stands and its number is known.
  ASSERT_EQ(LM_OPTIM_LIB(nullptr, work), kLmOk);
  ASSERT_EQ(LM_COPY_LIB(work, "D:\\COPY"), kLmOk);
  ASSERT_EQ(LM_GET_LIB_ID("D:\\COPY\\DEMO", &copy), kLmOk);
  ASSERT_EQ(LM_DELETE_LIB(nullptr, work), kLmOk);

  // The project lists its libraries by number. The whole section goes, so that no entry for the
  // deleted library stays, and both the path and the search order then name the copy alone.
  platform::RemoveIniSection(testing::kProjectFile, "libraries");
  platform::WriteIni(testing::kProjectFile, "libraries", std::to_string(copy), "D:\\COPY\\");
  platform::WriteIni(testing::kProjectFile, "project", "lib_order", std::to_string(copy));
}

using DesignRoad = testing::Fixture;

TEST_F(DesignRoad, AnOptimisedCopyOfTheLibraryDrawsTheSameBytes) {
  const std::string design = testing::SourceFile("samples/designs/uart.edf");
  // The flip-flops have no symbol before the first drawing; the check at the end, after drawing,
  // finds none missing.
  EXPECT_THAT(Host({"list", design}), ContainsRegex("\\$_DFF[A-Z_0-9]* +\\(in no library\\)"));
  Host({"symbol", testing::SourceFile("samples/symbols/ADD.ASX"),
        testing::SourceFile("samples/symbols/count8.mod")});
  const auto drawn = Draw(design, "D:\\first");
  ASSERT_THAT(drawn, Not(IsEmpty()));
  const std::string objects = Host({"list"});
  EXPECT_THAT(objects, ContainsRegex("ADD +symbol.*COUNT8 +symbol"));

  // A failed assertion in a helper only leaves the helper; this wrapper makes it end the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(MoveProjectToOptimisedCopy());

  // No symbol is made for a binary netlist, so all must come from the copy.
  const std::string binary = std::string(testing::kProjectDirectory) + "uart.klr";
  auto redrawn = Draw(binary, "D:\\second");
  // The caption carries the name of the netlist file, the one difference to be expected. File
  // names agree without help, since both stems are uart.
  for (auto& [name, bytes] : redrawn)
    bytes = platform::ReplaceAll(bytes, "uart.klr", "uart.edf");  // the title
  EXPECT_TRUE(redrawn == drawn);
  EXPECT_EQ(Host({"list"}), objects);
  EXPECT_THAT(Host({"list", binary}), Not(HasSubstr("in no library")));
}

class SynthesisRoad : public synthesis::SynthesisTest {
 protected:
  // Programs that were started and left running become our children, so that we can end them.
  SynthesisRoad() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
  ~SynthesisRoad() override {
    // This is /proc/thread-self/children of the host, which lists the process numbers of this
    // thread's children, adopted ones included.
    const std::string children = testing::ReadFile("Z:\\proc\\thread-self\\children");
    for (const std::string_view child : platform::Tokens(children)) {
      kill(platform::LeadingInteger(child), SIGKILL);
      // Without the wait a killed child would stay behind as a zombie.
      waitpid(platform::LeadingInteger(child), nullptr, 0);
    }
  }
};

TEST_F(SynthesisRoad, AFailedProjectBuildLeadsToTheLineAndTheLog) {
  synthesis::SetSheets("VHDL", {"top.vhd"});
  synthesis::ScriptedTool("xvhdl.exe")
      .Writes("demo.log", "analyze....\ntop.vhd line 4 # 44: missing semicolon\n");

  const testing::ProgramRun build =
      testing::RunProgram(testing::DeliveredProgram("SYNDRIVE"), {std::to_string(caller_.handle()), "c"});
  EXPECT_EQ(build.status.code + build.status.signal, 0) << build.errors;
  EXPECT_THAT(status_,
              Contains(Field(&project_manager::StatusLine::text, HasSubstr("xvhdl.exe @D:\\w\\demo.PAR"))));
  EXPECT_EQ(status_.back().text, "Synthesis Failed !");
  // The error now carries the full path of the source, so it leads to the line from any directory.
  EXPECT_THAT(testing::ReadFile("D:\\w\\demo.ER"),
              HasSubstr("D:\\w\\top.vhd 4 0:E:#44 missing semicolon\r\n"));

  // The command itself ends at once and leaves the browser running as a separate program, which
  // the destructor ends.
  auto viewer = platform::Process::Start(
      {.program = testing::DeliveredProgram("pexin-host"), .arguments = {"log", synthesis::kTopSource}});
  EXPECT_EQ(viewer->Wait().code, 0);
  // The window may appear after the command has ended, so it is polled for every 10 ms, for two
  // minutes at most.
  EXPECT_TRUE(
      platform::WaitUntil([] { return platform::FindWindow("", "demo.log - Report Browser") != 0; },
                          {.interval = std::chrono::milliseconds(10), .timeout = std::chrono::minutes(2)}));
}

}  // namespace
}  // namespace pexin::host
