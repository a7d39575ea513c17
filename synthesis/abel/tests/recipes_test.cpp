// Builds through the exports, by the recipes that we deliver.

#include "synthesis/abel/tests/abel_fixture.h"

namespace pexin::synthesis {
namespace {

using ::testing::EndsWith;
using testing::WriteFile;

class RecipesTest : public AbelTest {
 protected:
  RecipesTest() {
    // Each tool leaves an output with content, without which its step would fail.
    for (const char* program : {"ahdl2blf.exe", "blifopt.exe", "diofft.exe", "abl2edif.exe"}) {
      ScriptedTool(program).WritesArgumentAfter("-o", "made");
    }
    SetDevice("LATTICE");
  }

  // With the sheets c.abl, the top, and pair.abl, which holds two modules.
  static void MakeProject() {
    SetSheets("ABEL", {"c.abl", "pair.abl"});
    WriteFile("D:\\w\\pair.abl", "module left module right");
    WriteFile("D:\\w\\c.jhd", "");
    SetKeys(testing::kProjectFile, "abel6_sheets", {{"c.abl", "c"}});
    // This section leads from a source to its modules, the next one from a module back to its
    // source, so the two must agree. They are why pair.abl is compiled twice, once for left and
    // once for right.
    SetKeys(testing::kProjectFile, "abel6_files", {{"D:\\w\\c.abl", "c"}, {"D:\\w\\pair.abl", "left,right"}});
    SetKeys(testing::kProjectFile, "abel6_modules",
            {{"c", kAbelSource}, {"left", "D:\\w\\pair.abl"}, {"right", "D:\\w\\pair.abl"}});
  }

  // The outputs of the runs since the last call.
  std::string TakeOutputs() {
    const std::string runs = TakeRuns();
    std::vector<std::string> outputs;
    // The recipes put the output last, so a run that ends in "-o|c.bl1" gives "c.bl1". The lines
    // are views into the string above, which therefore has to outlive the loop.
    for (const std::string_view run : platform::Lines(runs))
      outputs.emplace_back(run.substr(run.rfind('|') + 1));
    return platform::Join(outputs, " ");
  }
};

TEST_F(RecipesTest, EachProjectTypeHasItsRecipe) {
  const std::string compile = "ahdl2blf.exe|c.abl|-mod|c|-o|c.bl0\n";
  const std::string optimize = "blifopt.exe|c.bl0|-red|bypin|choose|-pterms|8|-err|c.er6|-o|c.bl1\n";
  // The types differ in their stages: XILINX7 goes from the compiler directly to abl2edif.exe,
  // without the optimizer, and XC9500 also gets a -def. XC4000XL is passed on unchanged for
  // EXPRESS, but as XC4000X for XILINX7.
  const struct {
    const char* type;
    const char* family;
    std::string runs;
  } cases[] = {
      {"LATTICE", "", compile + optimize + "diofft.exe|c.bl1|-norm|none|-err|c.er6|-o|c.laf\n"},
      {"EXPRESS", "XC4000XL",
       compile + optimize + "diofft.exe|c.bl1|-synth|CPLD_DTsynth|-err|c.er6|-o|c.bl3\n" +
           "abl2edif.exe|c.bl3|-family|XC4000XL|-mode|mod|-err|c.er6|-o|c.edn\n"},
      {"XILINX7", "XC4000XL", compile + "abl2edif.exe|c.bl0|-family|XC4000X|-mode|mod|-err|c.er6|-o|c.edn\n"},
      {"XILINX7", "XC9500",
       "ahdl2blf.exe|c.abl|-mod|c|-def|_XC_9500_|-o|c.bl0\n"
       "abl2edif.exe|c.bl0|-plusasm|-family|XC9500|-mode|mod|-err|c.er6|-o|c.edn\n"},
  };
  // Shows in the XC9500 case alone, as -plusasm.
  SetKeys(testing::kProductIni, "Extensions", {{"XabelNetlist", "plusasm"}});
  for (const auto& test : cases) {
    SetDevice(test.type, test.family);
    // Otherwise c.bl0 from the case before could count as up to date, and the compiler would be
    // absent from the runs.
    platform::RemoveFile("D:\\w\\c.bl0");
    EXPECT_EQ(Compile(kAbelSource).result, 1) << test.type;
    EXPECT_EQ(TakeRuns(), test.runs);
  }

  MakeProject();
  for (const auto& test : cases) {
    SetDevice(test.type, test.family);
    EXPECT_EQ(CompileProject().result, 1) << test.type;
  }
  // The last run is for the design as a whole: it has -mode top and files named after the project,
  // where a single source had -mode mod.
  EXPECT_THAT(TakeRuns(), EndsWith("|-mode|top|-err|demo.er6|-o|demo.edn\n"));

  SetDevice("XILINX7", "XC2000");
  EXPECT_EQ(Compile(kAbelSource).result, 3);
  EXPECT_THAT(TakeStatus(), EndsWith("0 XABEL - Device family XC2000 is not supported\n"));
}

TEST_F(RecipesTest, ARebuildRunsOnlyWhatHasChanged) {
  MakeProject();
  EXPECT_EQ(CompileProject("t").result, 1);
  // The order goes by stage, not by module: three compiles, three optimizer runs, then the link
  // into demo.bl2 and the last step.
  EXPECT_EQ(TakeOutputs(), "c.bl0 left.bl0 right.bl0 c.bl1 left.bl1 right.bl1 demo.bl2 demo.laf");
  // A build works in the project's directory and has to return to the caller's.
  EXPECT_EQ(platform::CurrentDirectory(), "C:\\");

  // Nothing has changed, so the files of the modules are kept and just the two steps for the whole
  // design run again.
  EXPECT_EQ(Compile(kAbelSource).result, 1);
  EXPECT_EQ(TakeOutputs(), "demo.bl2 demo.laf");

  WriteFile("D:\\w\\demo.prj", "history");
  WriteFile("D:\\w\\demo.xnf", "newer than the project, so nothing is forced");
  EXPECT_EQ(CompileProject().result, 1);
  EXPECT_EQ(TakeOutputs(), "demo.laf");

  // The change passes through c's own files to the link; left and right are not touched.
  WriteFile(kAbelSource, "module c, changed");
  EXPECT_EQ(CompileProject().result, 1);
  EXPECT_EQ(TakeOutputs(), "c.bl0 c.bl1 demo.bl2 demo.laf");

  const auto edit = [](SheetDriver& sheet) {
    // In the runs below, 1095 becomes "-red none", 1098 "-collapse all" and 1104 "-ret".
    for (const int id : {1095, 1098, 1104}) sheet.Click(id);
    sheet.Ok();
  };
  EXPECT_EQ(EditOptions(edit, "D:\\w\\pair.abl"), 1);
  EXPECT_EQ(CompileProject().result, 1);
  // Options belong to a source, so both modules of pair.abl are built again, while c.bl1 is
  // reused. The link keeps settings of its own, such as "-red default".
  EXPECT_EQ(TakeRuns(),
            "ahdl2blf.exe|pair.abl|-mod|left|-ret|-o|left.bl0\n"
            "ahdl2blf.exe|pair.abl|-mod|right|-ret|-o|right.bl0\n"
            "blifopt.exe|left.bl0|-red|none|-collapse|all|-pterms|8|-err|demo.er6|-o|left.bl1\n"
            "blifopt.exe|right.bl0|-red|none|-collapse|all|-pterms|8|-err|demo.er6|-o|right.bl1\n"
            "blifopt.exe|c.bl1|-link|-red|default|-pterms|8|-err|demo.er6|-o|demo.bl2\n"
            "diofft.exe|demo.bl2|-norm|none|-err|demo.er6|-o|demo.laf\n");
}

TEST_F(RecipesTest, OptionsReachASourceWithBracketsInItsName) {
  // A section named after this source contains a "]" of its own, which must not cut the name short
  // when the options are read back.
  const std::string source = "D:\\w\\c[1].abl";
  WriteFile(source, "module c");
  EXPECT_EQ(Compile(source).result, 1);
  // Clears the first compile, so that the runs checked below are those that the saved options
  // force.
  TakeRuns();

  const auto edit = [](SheetDriver& sheet) {
    sheet.Click(1104);
    sheet.Ok();
  };
  EXPECT_EQ(EditOptions(edit, source), 1);
  EXPECT_EQ(Compile(source).result, 1);
  EXPECT_THAT(TakeRuns(), ::testing::StartsWith("ahdl2blf.exe|c[1].abl|-mod|c[1]|-ret|"));
}

TEST_F(RecipesTest, ListingsBecomeTheErrorList) {
  MakeProject();
  // A listing left over from earlier must not be reported; the exact error list below would show
  // it.
  WriteFile("D:\\w\\c.err", "Error: mended long ago\n");
  // The listing's name leads to the source: pair.err is reported against D:\w\pair.abl.
  ScriptedTool("ahdl2blf.exe").WritesArgumentAfter("-o", "made").Writes("pair.err", "Warning: odd\n");
  const RunResult warned = CompileProject();
  EXPECT_EQ(warned.result, 1);
  EXPECT_EQ(warned.errors(), "D:\\w\\pair.abl 0 0:W:odd\n");
  // A warning enters the error list, but the build still succeeds and names no first error.
  EXPECT_EQ(warned.first_error, "");

  // Reading ends with the first listing that holds an error. c.err comes first, so pair.err adds
  // nothing to the list.
  ScriptedTool("diofft.exe")
      .WritesArgumentAfter("-o", "made")
      .Writes("c.err", "Error: bad\n")
      .Writes("pair.err", "Error: not reached\n");
  const RunResult failed = CompileProject();
  EXPECT_EQ(failed.result, 3);
  EXPECT_EQ(failed.errors(), "D:\\w\\c.abl 0 0:E:bad\n");
  EXPECT_EQ(failed.first_error, kAbelSource);

  // Writes nothing from here on. The builds above made demo.laf, and that older copy must not pass
  // for a new output.
  ScriptedTool("diofft.exe");
  EXPECT_EQ(CompileProject().result, 3);
  EXPECT_THAT(
      TakeStatus(),
      EndsWith("2 Register synthesis - failed\n2 demo.laf was not created\n2 Processing error messages\n"));
}

TEST_F(RecipesTest, ABreakEndsTheBuildWithoutReadingListings) {
  ScriptedTool("blifopt.exe").Writes("c.err", "Error: half done\n").PressesCancel();
  user_.answers = {platform::Answer::kYes};
  const RunResult broken = Compile(kAbelSource);
  // A break gives 5, as against 3 for a failure. The tool was stopped at its work, so its listing
  // is left unread, and the step after it does not start.
  EXPECT_EQ(broken.result, 5);
  EXPECT_EQ(broken.errors(), "(none)");
  EXPECT_EQ(TakeOutputs(), "c.bl0 c.bl1");
  EXPECT_THAT(testing::ReadFile("D:\\w\\c.log"), EndsWith("C.ABL: Execute error\r\n"));
  EXPECT_EQ(platform::CurrentDirectory(), "C:\\");
}

}  // namespace
}  // namespace pexin::synthesis
