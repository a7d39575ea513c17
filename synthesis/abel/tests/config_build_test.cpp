// The build engine, with recipes that are written here.

#include "synthesis/abel/config_build.h"

#include "platform/events.h"
#include "platform/format.h"
#include "synthesis/abel/step_command.h"
#include "synthesis/abel/tests/abel_fixture.h"

namespace pexin::synthesis {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using testing::ReadFile;
using testing::WriteFile;

constexpr char kRecipe[] = "C:\\Test.cfg";

class ConfigBuildTest : public AbelTest {
 protected:
  ConfigBuildTest() {
    // Bare names such as "c.log" and "c.jhd" in these tests mean files in this directory.
    platform::ChangeDirectory("D:\\w");
    SetDevice("LATTICE");
    // A step succeeds when its output has content, so the tool fills the file that its command
    // line names after "-o".
    ScriptedTool("tool.exe").WritesArgumentAfter("-o", "made");
  }

  // A recipe with one stage, whose one step has the key "step".
  static void WriteRecipe(std::string_view stage, std::string_view line, std::string_view rest = {}) {
    // Two names in the lists have nothing behind them: the stage "Unknown" has no section and the
    // step "unknown" has no key, and a build passes over both. The rest continues the stage's
    // section, so a line "unknown=..." in it turns that first step into a real one.
    WriteFile(kRecipe,
              platform::Format("[Macro_compile]\nlist=Unknown,%s\n[%s]\nlist=unknown step\nstep=%s\n%s",
                               stage, stage, line, rest));
  }

  static BuildOutcome Build() {
    return RunConfigBuild({.recipe_file = kRecipe, .design = "c", .option_file = kAbelOptions, .tag = "FSM"});
  }

  // Runs no tool: it reads the recipe back and builds the command for the first file that the step
  // applies to. The design is called "my design" so that the cases include a name with a blank.
  static StepCommand FirstCommand(std::string_view stage) {
    const Recipe recipe(kRecipe);
    const BuildDesign design("my design", kAbelOptions);
    const BuildStep step = recipe.Step(stage, "step").value();
    return BuildCommandLine(recipe, design, step, design.StepFileNames(step).at(0));
  }
};

TEST_F(ConfigBuildTest, CodesExpandIntoArguments) {
  // The options for c.abl are in [step.c], after the file and not after its module "inner". [step]
  // serves the case whose input is the project.
  WriteFile(
      kAbelOptions,
      "[FileItem]\nfile=D:\\a b\\item.abv\n[abel6_sheets]\ntop sheet.abl=top\n[hdl_sheets]\nc.abl=\n"
      "[abel6_files]\nD:\\w\\c.abl=inner\n[abel6_modules]\ninner=D:\\w\\c.abl\n[xilinx]\nxfam=XC7300\n"
      "[device]\nxilinx=73 36\n[step.c]\ncomp_ctrl=A B\nfirst=ON\nsecond=off\nlevel=1 2\n[step]\nbare=x\n");
  // A switch gives its name when its key is ON, nothing when it is off, and its default when the
  // key is absent. So "second" is -two for the project, where it has no key, and vanishes for c.
  // Level gives name and value: "-level 9" by default, "-level 1 2" for c.
  const std::string sections =
      "[Family]\nXC4000E=four\n[step]\noptions=first, second third level bare\n"
      "first.name=-1\nfirst.value_type=Switch\nsecond.name=-2\nsecond.default=-two\nsecond.value_type="
      "switch\n"
      "third.default=-three\nthird.value_type=switch\nlevel.name=-level\nlevel.default=9\n";
  // A blank inside an expanded name does not split it: "-i%I" with "my design.a" is one argument.
  // The value of an option is split, so level "1 2" becomes two. The unknown code "%?" and a lone
  // "%" vanish. In the log field the text before the code is dropped and the text after it stays
  // as it is, so "x%P.%N" gives "my design.%N".
  const struct {
    const char* stage;
    const char* fields;
    const char* text;
    const char* arguments;
    const char* log;
  } cases[] = {
      {"Link", "project top_level a b", "", "", ""},
      {"Link", "project,top_level,a,b, -i%I\t%O,x%P.%N", " -imy design.a\ttop.b", "-imy design.a|top.b",
       "my design.%N"},
      {"Link", "top_level,file,a,b,%I %O %M %N %C %?%,x.log y", "top.a item.b top sheet top four ",
       "top.a|item.b|top sheet|top|four", "x.log"},
      {"Link", "file,project,ABV,b,%I %F", "D:\\a b\\item.abv item", "D:\\a b\\item.abv|item", ""},
      {"Link", "file,project,abl,b,%I", "D:\\a b\\item.ABV", "D:\\a b\\item.ABV", ""},
      {"Link", "project,project,a,b,%S%X", "-two -three -level 9 x -P 73 36",
       "-two|-three|-level|9|x|-P|73 36", ""},
      {"compile", "module,module,ABL,b,%I %N %S", "c.ABL inner -1 -three -level 1 2 ",
       "c.ABL|inner|-1|-three|-level|1|2", ""},
      {"Compile", "module,module,a,b,%I -d%D,%N.err", "inner.a -d_XC_7000_ A B", "inner.a|-d_XC_7000_|A|B",
       "inner.err"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.fields);
    WriteRecipe(test.stage, std::string("tool.exe DOS ") + test.fields, sections);
    const StepCommand step = FirstCommand(test.stage);
    EXPECT_EQ(step.command.text(), std::string("tool.exe ") + test.text);
    // The text does not quote names with blanks and so hides the borders between arguments; the
    // list shows them.
    EXPECT_EQ(platform::Join(step.command.arguments(), "|"), test.arguments);
    EXPECT_EQ(step.log, test.log);
  }
}

TEST_F(ConfigBuildTest, ProgramsAreOursOrTheVendorsButNeverTheDesigns) {
  const auto step_of = [](const std::string& program_and_kind) {
    WriteRecipe("Link", program_and_kind + " project project a b");
    return FirstCommand("Link");
  };
  EXPECT_EQ(step_of("tool.exe windows").command.program(), "C:\\TOOLS\\tool.exe");
  EXPECT_EQ(step_of("tool.exe windows").route, Route::kDirect);
  // The kind DOS gives a vendor's program the route with XACT, but one of our own the plain DOS
  // route.
  EXPECT_EQ(step_of("tool.exe DOS").route, Route::kDosWithXact);

  const std::string ours = testing::DeliveredProgram("pexin-host");
  EXPECT_EQ(step_of("pexin-host windows").command.program(), ours);
  EXPECT_EQ(step_of("pexin-host DOS").route, Route::kDos);

  // D:\w is the current directory. A program there must not become a step's command, although its
  // file exists.
  ScriptedTool("D:\\w\\planted.exe");
  EXPECT_FALSE(step_of("planted.exe DOS").command.found());
}

TEST_F(ConfigBuildTest, TheLogHoldsEveryRunWithItsOutput) {
  WriteFile("c.log", "old");
  // The second line defines the step "unknown", which comes first in the list, so other.exe runs
  // before tool.exe. It also names a log of its own, other.out, whose long line must reach c.log
  // unbroken.
  WriteRecipe("Compile", "tool.exe,DOS,module,module,abl,one,-o %O",
              "unknown=other.exe,WINDOWS,module,module,abl,two,-o %O,other.out\n");
  const std::string long_line(5000, 'x');
  ScriptedTool("other.exe").WritesArgumentAfter("-o", "made").Writes("other.out", long_line + "\n");
  // Does create c.one, but empty, and the build then reports it as not created and fails.
  ScriptedTool("tool.exe").Prints("printed\n").WritesArgumentAfter("-o", "");

  const BuildOutcome outcome = Build();
  EXPECT_EQ(outcome.result, ToolResult::kFailure);
  EXPECT_EQ(outcome.last_log, "other.out");
  // The old text is gone. The direct command is logged with its full path, the DOS one with its
  // bare name.
  EXPECT_EQ(ReadFile("c.log"), Crlf("#Created by Q48_SYN 2.60.0.39 \nC.ABL: C:\\TOOLS\\other.exe -o c.two\n" +
                                    long_line + "\nC.ABL: tool.exe -o c.one\nprinted\nC.ABL: Errors\n"));
  EXPECT_EQ(status_.back().sender, PCM_SENDER_FSM);
  EXPECT_THAT(TakeStatus(), EndsWith("2 tool.exe - failed\n2 c.one was not created\n"));

  // Drops the runs of the first build. c.two is now up to date, so the second build repeats just
  // the failed step.
  TakeRuns();
  Build();
  EXPECT_EQ(TakeRuns(), "tool.exe|-o|c.one\n") << "an empty output is never up to date";
}

TEST_F(ConfigBuildTest, OptionsOfTheOutputsOwnSecondCountAsLater) {
  WriteRecipe("Compile", "tool.exe,WINDOWS,module,module,abl,out,-o %O");
  Build();
  const int64_t second = platform::StatusOf("c.out")->modified_seconds();
  // Stamps are whole seconds, so options saved in the output's own second may be newer than it and
  // must force a run. The counts add up: the first build makes one run, the earlier stamp adds
  // none, the equal stamp adds the second.
  for (const auto& [stamp, runs] : {std::pair(second - 1, 1U), std::pair(second, 2U)}) {
    SetKeys(kAbelOptions, "step.c", {{"time", std::to_string(stamp)}});
    EXPECT_EQ(Build().result, ToolResult::kSuccess);
    EXPECT_EQ(ToolRuns().size(), runs);
  }
}

TEST_F(ConfigBuildTest, ABadRecipeFailsAndTheEndIsAnnouncedAllTheSame) {
  std::vector<int32_t> requests;
  manager_.on_request = [&](int32_t /*sender*/, int32_t request) { requests.push_back(request); };
  // Expects a failed build that still announces its end exactly once. Events are pumped before the
  // check, so that a request waiting in the queue is counted.
  const auto complaint = [&] {
    requests.clear();
    EXPECT_EQ(Build().result, ToolResult::kFailure);
    platform::PumpEvents();
    EXPECT_THAT(requests, ElementsAre(PCM_REQ_PROCESS_DONE));
    return TakeStatus();
  };
  // No recipe has been written yet. This message shows the path in lower case, unlike those below.
  EXPECT_EQ(complaint(), "2 Cannot find configuration file c:\\test.cfg\n");
  WriteFile(kRecipe, "[Process]\nlist=Link\n");
  EXPECT_EQ(complaint(), "2 Cannot find [Macro_compile] list in C:\\Test.cfg file\n");

  // A step needs both extensions, so the line that ends after "a" is malformed. A module on one
  // side needs a module on the other. "file" is a known type, but no file item is set in this
  // test, and the build then fails without a message.
  const std::pair<const char*, const char*> cases[] = {
      {"tool.exe DOS project project a", "2 Error in configuration file C:\\Test.cfg: [Link] step\n"},
      {"tool.exe DOS sheet project a b", "2 C:\\Test.cfg: unknown input type sheet\n"},
      {"tool.exe DOS project sheet a b", "2 C:\\Test.cfg: unknown output type sheet\n"},
      {"tool.exe DOS module project a b", "2 C:\\Test.cfg: wrong output type [Link] step\n"},
      {"tool.exe DOS project module a b", "2 C:\\Test.cfg: wrong output type [Link] step\n"},
      {"tool.exe DOS file project a b", ""},
      {"tool.exe DOS project file a b", ""},
  };
  for (const auto& [line, status] : cases) {
    WriteRecipe("Link", line);
    EXPECT_EQ(complaint(), status);
  }
  EXPECT_EQ(TakeRuns(), "");
}

TEST_F(ConfigBuildTest, AStaleHierarchyIsAwaitedOnlyWhileTheAnalyserRuns) {
  const auto wait = [] {
    WaitForModuleHierarchy({.option_file = testing::kProjectFile, .source = kAbelSource}, {});
  };
  // c.jhd is missing, but no analyser is running, so the call has to return without a status line.
  wait();
  EXPECT_EQ(TakeStatus(), "");

  const platform::Window analyser({.class_name = "Tool", .title = "Running AHDL2BLF.EXE"});
  std::vector<std::string> lines;
  manager_.on_status = [&](const project_manager::StatusLine& line) {
    lines.push_back(line.text);
    // The wait blocks this thread, so the file has to appear from inside the callback. The second
    // line shows that the wait went round again while c.jhd was missing; its arrival ends the wait
    // although the window is still open.
    if (lines.size() == 2) WriteFile("c.jhd", "");
  };
  wait();
  EXPECT_THAT(lines, ElementsAre("ahdl2blf is going", "ahdl2blf is going"));
}

}  // namespace
}  // namespace pexin::synthesis
