/*
 * Runs small scripted programs through the runner and compares the result, the status lines, the
 * message boxes and the files left behind with what is expected. A case installs a tool with its
 * script, sets the user's answers or dialog hook, and then starts the run, because the tool and
 * the hooks act while the run is under way. TakeStatus empties what it returns, so each call
 * covers just the lines since the previous one. The last cases feed OutputTail directly, without a
 * tool.
 */
#include "synthesis/runner/runner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <csignal>

#include "platform/format.h"
#include "platform/system.h"
#include "platform/ui/application.h"
#include "synthesis/core/files.h"
#include "synthesis/runner/dos_run.h"
#include "synthesis/runner/output_tail.h"
#include "synthesis/runner/running_dialog.h"
#include "synthesis/tests/fixture.h"

namespace pexin::synthesis {
namespace {

using platform::Format;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using testing::ReadFile;

class RunnerTest : public SynthesisTest {
 protected:
  // The single argument contains a space on purpose. Status lines and the batch file show it as
  // "t.exe a b", while the tool must still receive one argument, "a b".
  ToolResult Execute(Route route, std::string_view program = "t.exe") {
    return RunTool(Command(program).Add("a b"), context_, route);
  }

  // Reads the record of runs anew. At least one tool must have started, since back() on an empty
  // list is undefined.
  static int LastProcess() { return ToolRuns().back().process_id; }
  static void UseWin32s() { platform::SetEnvironmentVariable("PEXIN_PLATFORM", "win32s"); }

  const RunContext context_{caller_.handle(), "a.vhd", "C:\\list"};
};

// PressesCancel holds the tool until it gets SIGCONT, and the write comes after it in the script.
// The file "done" therefore proves that the runner resumed the tool after the answer No.
TEST_F(RunnerTest, ABreakThatTheUserTakesBackLetsTheToolGoOn) {
  ScriptedTool("t.exe").PressesCancel().Writes("done", "");
  user_.answers = {platform::Answer::kNo};

  EXPECT_EQ(Execute(Route::kDirect), ToolResult::kSuccess);
  EXPECT_EQ(user_.boxes.size(), 1u);
  EXPECT_TRUE(platform::FileExists("done"));
}

TEST_F(RunnerTest, TheDialogOnTheScreenNamesTheToolAndBreaksIt) {
  // The file never appears, so the tool cannot end by itself and the click below has to end the
  // run.
  ScriptedTool("t.exe").WaitsForFile("never");
  SetProgressText("Busy...");
  user_.answers = {platform::Answer::kYes};
  // The hook runs during Execute. It puts the real dialog on the screen and finds its widgets by
  // object name, which is the control id as text.
  user_.on_dialog = [](const platform::DialogRequest& request) {
    platform::ui::EnsureApplication();
    request.show();
    QWidget& dialog = *QApplication::topLevelWidgets().at(0);
    EXPECT_EQ(dialog.windowTitle(), "t.exe");
    EXPECT_EQ(dialog.findChild<QLabel*>("1077")->text(), "Busy...");
    dialog.findChild<QAbstractButton*>("2")->click();
  };

  // The tool is given with its full path, but the dialog's title was just "t.exe". Afterwards no
  // top-level widget may be left over.
  EXPECT_EQ(Execute(Route::kDirect, "C:\\TOOLS\\t.exe"), ToolResult::kUserBreak);
  EXPECT_TRUE(QApplication::topLevelWidgets().empty());
}

TEST_F(RunnerTest, AToolThatDiesOrDoesNotStartFails) {
  // No tool is installed yet, so these two runs fail before a process exists. The tool that dies
  // follows below.
  EXPECT_EQ(Execute(Route::kDirect), ToolResult::kFailure);
  EXPECT_EQ(TakeStatus(), "2 Execute: t.exe a b\n0 Cannot execute command: t.exe a b\n");
  EXPECT_EQ(Execute(Route::kDos, "C:\\gone\\t.exe"), ToolResult::kFailure);
  EXPECT_THAT(TakeStatus(), EndsWith("0 Cannot execute command: C:\\gone\\t.exe a b\n0 Path not found\n"));
  EXPECT_EQ(user_.boxes.at(0).caption, "Host");

  // One script serves both routes, since the tool reads it from the start on every run. The crash
  // is a SIGKILL, hence signal 9 in the status.
  ScriptedTool("t.exe").Crashes();
  for (const Route route : {Route::kDirect, Route::kDos}) {
    EXPECT_EQ(Execute(route), ToolResult::kFailure);
    EXPECT_THAT(TakeStatus(), EndsWith("0 t.exe was ended by signal 9\n"));
  }
  // The files that the DOS route makes for a run must go away even when the tool is killed.
  EXPECT_THAT(platform::ListFiles("C:\\", "kavro.*"), ElementsAre());
}

// A host that ignores SIGCHLD makes the kernel drop its children's ends, a crash among them.
TEST_F(RunnerTest, AToolWhoseEndCannotBeLearntFails) {
  // With SIGCHLD ignored, a child leaves no exit status for waitpid to return. A run with an
  // unknown end has to count as a failure, not as a success.
  std::signal(SIGCHLD, SIG_IGN);
  ScriptedTool("t.exe").Crashes();
  for (const Route route : {Route::kDirect, Route::kDos}) {
    EXPECT_EQ(Execute(route), ToolResult::kFailure);
    EXPECT_THAT(TakeStatus(),
                EndsWith("0 How t.exe ended cannot be learnt: its host collected it, or ignores the "
                         "ends of its children (SIGCHLD)\n"));
  }
  // The setting belongs to the whole process, so later tests would lose their tools' exit statuses
  // if it stayed.
  std::signal(SIGCHLD, SIG_DFL);
}

TEST_F(RunnerTest, TheDosRouteDoesWhatItsBatchFileSays) {
  SetKeys(testing::kProductIni, "Paths", {{"XACT_DIR", "C:\\XACT"}});
  // The tool is installed in C:\XACT and not in kToolDirectory. It copies the batch file while
  // that exists, then prints XACT as it sees it, which comes back as the status line "2 C:\XACT;".
  ScriptedTool("C:\\XACT\\t.exe").Copies("kavro.bat", "seen").PrintsVariable("XACT");

  EXPECT_EQ(Execute(Route::kDosWithXact), ToolResult::kSuccess);

  EXPECT_EQ(ReadFile("seen"), Crlf("PATH C:\\XACT;\nset XACT=C:\\XACT;\nt.exe a b > C:\\outmsg.log"));
  EXPECT_EQ(TakeStatus(), Format("2 Execute: t.exe a b\n3 Start Task t.exe %d\n2 C:\\XACT;\n3 End Task: %d\n",
                                 LastProcess(), LastProcess()));
  EXPECT_THAT(ToolRuns().at(0).arguments, ElementsAre("a b"));
}

TEST_F(RunnerTest, OutputIsNotRedirectedInAWindowOrForAScriptWithItsOwnLog) {
  // The script is installed in lower case and started as ABL7000.BAT, so the name must be found
  // regardless of case.
  ScriptedTool("abl7000.bat").Copies("kavro.bat", "seen").Writes("own.log", "line\n");
  SetDosOutputLogName("own.log");
  EXPECT_EQ(Execute(Route::kDos, "ABL7000.BAT"), ToolResult::kSuccess);
  EXPECT_EQ(ReadFile("seen"), "ABL7000.BAT a b");
  EXPECT_THAT(TakeStatus(), HasSubstr("2 line\n"));

  // From here on the setting DOS_EXE, not the kind of program, is what keeps the redirection out
  // of the batch file.
  SetKeys(testing::kProductIni, "Paths", {{"DOS_EXE", "window"}});
  ScriptedTool("t.exe").Copies("kavro.bat", "seen");
  EXPECT_EQ(Execute(Route::kDos), ToolResult::kSuccess);
  EXPECT_EQ(ReadFile("seen"), "t.exe a b");
  EXPECT_FALSE(platform::FileExists("outmsg.log"));
}

TEST_F(RunnerTest, ATrackedRunIsBrokenWithoutAQuestionAndRefusesASecond) {
  ScriptedTool("t.exe").PressesCancel();
  // Starts a second run from inside the first one, while its dialog is open. The inner run must be
  // refused and the outer one must still end normally by its own Cancel.
  user_.on_dialog = [this](const platform::DialogRequest&) {
    EXPECT_EQ(Execute(Route::kDos), ToolResult::kFailure);
  };

  EXPECT_EQ(Execute(Route::kDos), ToolResult::kUserBreak);

  // The refusal is the one box shown, which proves that Cancel asked nothing.
  EXPECT_THAT(user_.BoxTexts(), ElementsAre("Close \"t.exe\" first"));
  EXPECT_THAT(TakeStatus(), EndsWith(Format("1 Cancel Task t.exe a b %d\n1 User break !\n", LastProcess())));
  // Signal 0 sends nothing and just checks that the process exists. A killed child that nobody has
  // waited for would still give 0, so -1 means that it was also collected.
  EXPECT_EQ(kill(LastProcess(), 0), -1);
  EXPECT_FALSE(platform::FileExists("kavro.bat"));
}

TEST_F(RunnerTest, CancelIsSeenBetweenTwoPrintedLines) {
  ScriptedTool("t.exe").Prints("one\ntwo\nthree\nfour\n");
  int printed = 0;
  // Closes the dialog from within the report of the first output line. Of the four lines one is
  // counted, so the runner must look for a cancel before it reports "two". Status lines from other
  // senders are passed over.
  manager_.on_status = [&](const project_manager::StatusLine& line) {
    if (line.sender != PCM_SENDER_TOOL_OUTPUT) return;
    ++printed;
    platform::Send(platform::FindWindow(RunningDialog::kWindowClass), {.id = platform::kCloseMessage});
  };

  EXPECT_EQ(Execute(Route::kDos), ToolResult::kUserBreak);
  EXPECT_EQ(printed, 1);
}

TEST_F(RunnerTest, AnUnwritableBatchFileFailsOnlyItsOwnRun) {
  ScriptedTool("t.exe");
  // A directory under the batch file's name makes writing it fail. Once it is removed, the same
  // tool must run, so the failed run may leave no state that blocks the next.
  ASSERT_TRUE(platform::MakeDirectory("kavro.bat"));
  EXPECT_EQ(Execute(Route::kDos), ToolResult::kFailure);
  EXPECT_THAT(TakeStatus(), EndsWith("0 Cannot write to disk\n"));

  ASSERT_TRUE(platform::RemoveDirectory("kavro.bat"));
  EXPECT_EQ(Execute(Route::kDos), ToolResult::kSuccess);
}

TEST_F(RunnerTest, APifThatIsNotOurCopyOutlivesTheRun) {
  testing::WriteFile("C:\\kavro.pif", "theirs");
  for (const auto& [installed_in, status] :
       {std::pair{"D:\\", "1 File kavro.pif not exists !\n"}, {"C:\\", ""}}) {
    EXPECT_TRUE(DosRun(Command("t.exe"), /*xact_environment=*/false, "").Prepare(installed_in));
    EXPECT_EQ(TakeStatus(), status);
    EXPECT_EQ(ReadFile("C:\\kavro.pif"), "theirs");
  }
}

TEST_F(RunnerTest, UnderWin32sAToolMayAnnounceItsEnd) {
  UseWin32s();
  // The tool announces its end and then stays alive, so success can come from the message alone.
  ScriptedTool("t.exe").Announces("Done").WaitsForFile("never");
  EXPECT_EQ(RunToolWithMessage(Command("t.exe"), context_, "Done"), ToolResult::kSuccess);
  EXPECT_EQ(TakeStatus(), "2 Execute: t.exe\n2 End Task: t.exe\n");
  // A result of 0 shows that the tool was still there. Nothing else would end it, as its file
  // never comes.
  EXPECT_EQ(kill(LastProcess(), SIGKILL), 0);

  // Installing the tool again empties its script. It now ends without an announcement, which must
  // count as success too.
  ScriptedTool("t.exe");
  EXPECT_EQ(RunToolWithMessage(Command("t.exe"), context_, "Done"), ToolResult::kSuccess);
  ScriptedTool("t.exe").PressesCancel();
  EXPECT_EQ(RunToolWithMessage(Command("t.exe"), context_, "Done"), ToolResult::kUserBreak);
  EXPECT_THAT(TakeStatus(), EndsWith("1 Task Canceled: t.exe\n1 User break !\n"));
}

TEST_F(RunnerTest, UnderWin32sTheProjectManagerRunsABuildStep) {
  UseWin32s();
  // The log has CRLF line ends, and the status lines must come out without them.
  ScriptedTool("t.exe").Writes("step.log", "one\r\ntwo\r\n");
  const auto run = [&](std::string_view program) {
    return RunToolThroughManager(Command(program).Add("-x"), Route::kDirect, "step.log", caller_.handle(),
                                 "a.abl");
  };

  EXPECT_EQ(run("t.exe"), ToolResult::kSuccess);
  EXPECT_EQ(TakeStatus(), "2 one\n2 two\n");
  EXPECT_EQ(manager_.Read("cmd_line"), "t.exe -x");
  EXPECT_EQ(run("gone.exe"), ToolResult::kFailure);
}

using RunnerWithoutManagerTest = testing::Fixture;

TEST_F(RunnerWithoutManagerTest, ADosToolRunsDirectly) {
  ScriptedTool("t.exe").Copies("kavro.bat", "seen");
  // The path is given in full because it is SynthesisTest, not this fixture, that puts
  // kToolDirectory on the search path. The copy "seen" is missing afterwards because there was no
  // batch file to copy.
  EXPECT_EQ(RunTool(Command("C:\\TOOLS\\t.exe"), {}, Route::kDos), ToolResult::kSuccess);
  EXPECT_EQ(ToolRuns().size(), 1u);
  EXPECT_FALSE(platform::FileExists("seen"));
}

using OutputTailTest = testing::Fixture;

TEST_F(OutputTailTest, GathersDotsAndLosesNoText) {
  std::vector<std::string> lines;
  OutputTail tail("log", [&](std::string_view line) { lines.emplace_back(line); });
  const auto print = [&](const std::string& text) {
    lines.clear();
    AppendTextFile("log", text);
    // Polls until the tail reports nothing more, since one call need not take in the whole text.
    while (tail.Poll()) {
    }
    return lines;
  };

  EXPECT_THAT(print(".."), ElementsAre(".."));
  // The 2 dots from before and these 253 make one line of 255. The next dot starts a new line, so
  // 255 is the longest run that is gathered.
  EXPECT_THAT(print(std::string(253, '.')), ElementsAre(std::string(255, '.')));
  EXPECT_THAT(print("."), ElementsAre("."));
  // The empty line is dropped, and "b" is reported although no line end follows it yet. Text after
  // dots is not joined to them.
  EXPECT_THAT(print("a\n\nb"), ElementsAre("a", "b"));

  std::vector<std::string> many;
  std::string text;
  // emplace_back returns the new string, so the expected list and the text grow together. The text
  // comes to 208,890 bytes, enough to show lines lost or cut where one read ends and the next
  // begins.
  for (int n = 0; n < 20000; ++n) text += many.emplace_back(Format("line %d", n)) + "\n";
  EXPECT_EQ(print(text), many);
}

}  // namespace
}  // namespace pexin::synthesis
