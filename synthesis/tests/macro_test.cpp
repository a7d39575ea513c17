/*
 * Creates and updates macros through the exported calls and follows three effects: a tool run when
 * the netlist is missing or out of date, the keys in section APP_48 of the project file, and the
 * request to the project manager, which a hook set in the constructor records. A run that crashes
 * or is cancelled must lead to no request.
 */
#include "platform/system.h"
#include "synthesis/tests/fixture.h"

namespace pexin::synthesis {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using testing::kProjectFile;
using testing::WriteFile;

class MacroTest : public SynthesisTest {
 protected:
  MacroTest() {
    SetKeys(kTopOptions, "Metamor", {{"IMPROVEX", "0"}});
    manager_.on_request = [this](int32_t sender, int32_t request) {
      requests_.emplace_back(sender, request);
    };
  }

  // The description is passed with a line feed and stored as "two lines", because the value of a
  // key has to stay on one line.
  int32_t Create(const std::string& source = kTopSource, int32_t sender = PCM_SENDER_HDL) {
    return H2X_CreateMacro(caller_.handle(), manager_.window(), source.c_str(), error_file_, sender,
                           "two\nlines");
  }

  // The time 1 is far older than that of a file written during a test. A failed ASSERT leaves only
  // this helper, not the test that called it.
  static void Age(std::string_view path) { ASSERT_TRUE(platform::SetModifiedTime(path, 1)); }

  char error_file_[H2X_PATH_SIZE] = "?";
  std::vector<std::pair<int32_t, int32_t>> requests_;
};

TEST_F(MacroTest, TheRequestNamesTheNetlistAndWhatItStandsFor) {
  ScriptedTool("xvhdl.exe").Writes("top.xnf", "net");
  // This key makes the macro stand for top.asf instead of top.vhd. It serves for one call: the
  // section is empty afterwards.
  SetKeys(kTopOptions, "current", {{"source", "D:\\w\\top.asf"}});

  EXPECT_EQ(Create(kTopSource, PCM_SENDER_FSM), 1);

  EXPECT_THAT(requests_, ::testing::ElementsAre(std::pair(20, 5)));
  EXPECT_THAT(KeysOf(kProjectFile, "APP_48"),
              ::testing::EndsWith("$FILE=top.asf\n$DEF=FSM\nlid=0\noid=0\nsource=D:\\w\\top.xas\nformat=\n"
                                  "description=two lines\nserver_hwnd=" +
                                  std::to_string(caller_.handle()) + "\n"));
  EXPECT_EQ(KeysOf(kTopOptions, "current"), "");
  EXPECT_EQ(status_.back().sender, PCM_SENDER_FSM);
}

TEST_F(MacroTest, TheAnnouncedNetlistFollowsTheProjectAndTheTool) {
  const struct {
    const char* type;
    const char* source;
    const char* compiler;
    const char* fresh;  // So no tool has to run.
    int32_t result;
    const char* keys;
  } cases[] = {
      {"LATTICE", "a.abl", "", "a.laf", 4, "$DEF=ABEL\nlid=0\noid=0\nsource=D:\\w\\a.laf\nformat=21\n"},
      {"XILINX7", "b.abl", "", "b.edn", 4, "source=D:\\w\\b.edn\nformat=19\n"},
      {"XILINX7", "c.vhd", "XVHDL", "c.edn", 1, "$DEF=VHDL\nlid=0\noid=0\nsource=D:\\w\\c.edf\nformat=19\n"},
      {"XILINX7", "d.v", "Synplicity", "d.xnf", 4, "source=D:\\w\\d.xnf\nformat=18\n"},
      {"ALTERA", "e.v", "", "e.edi", 4, "source=D:\\w\\e.edi\nformat=19\n"},
      {"ORCA", "f.vhd", "", "f.edn", 1, "source=D:\\w\\f.edn\nformat=19\n"},
  };
  ScriptedTool("xvhdl.exe");
  for (const auto& [type, name, compiler, fresh, result, keys] : cases) {
    SCOPED_TRACE(name);
    const std::string source = std::string("D:\\w\\") + name;
    SetDevice(type);
    WriteFile(source, Vhdl("e"));
    // The source is dated back and the netlist written last, so that the netlist counts as up to
    // date. Otherwise the tool would run.
    Age(source);
    H2X_SelectCompiler(source.c_str(), compiler);
    WriteFile(std::string("D:\\w\\") + fresh, "net");

    EXPECT_EQ(Create(source), result);
    EXPECT_STREQ(error_file_, "");
    EXPECT_THAT(KeysOf(kProjectFile, "APP_48"), HasSubstr(keys));
  }
  EXPECT_TRUE(ToolRuns().empty());
  // The netlist was there as c.edn but is announced as c.edf, so its contents must be found under
  // that name too.
  EXPECT_EQ(testing::ReadFile("D:\\w\\c.edf"), "net");
}

TEST_F(MacroTest, ANetlistIsMadeAgainWhenItIsEmptyOrOlderThanSourceOrOptions) {
  ScriptedTool("xvhdl.exe").Writes("top.xnf", "net");
  // Each run writes the netlist anew, so every later step starts from a current one and spoils it
  // in a single way.
  const auto runs_tool = [&] {
    const size_t before = ToolRuns().size();
    EXPECT_EQ(Create(), 1);
    return ToolRuns().size() > before;
  };

  EXPECT_TRUE(runs_tool());
  EXPECT_FALSE(runs_tool());
  WriteFile("D:\\w\\top.xnf", "");
  EXPECT_TRUE(runs_tool());
  Age("D:\\w\\top.xnf");
  EXPECT_TRUE(runs_tool());
  // The options get the very second of the netlist: a tie already counts as out of date.
  SetKeys(kTopOptions, "current",
          {{"time", std::to_string(platform::StatusOf("D:\\w\\top.xnf")->modified_seconds())}});
  EXPECT_TRUE(runs_tool());
}

TEST_F(MacroTest, ABrokenRunLeavesNoNetlistAndMakesNoRequest) {
  ScriptedTool("xvhdl.exe").Writes("top.xnf", "half").PressesCancel();
  user_.answers = {platform::Answer::kYes};
  EXPECT_EQ(Create(), 5);
  EXPECT_FALSE(platform::FileExists("D:\\w\\top.xnf"));

  // Nor does a plain synthesis, whose netlist the next macro would take for up to date.
  ScriptedTool("xvhdl.exe").Writes("top.xnf", "half").Crashes();
  EXPECT_EQ(Compile().result, 3);
  EXPECT_FALSE(platform::FileExists("D:\\w\\top.xnf"));

  SetDevice("ALTERA");
  ScriptedTool("mmvhdl.exe").Writes("top.edf", "half").Crashes();
  EXPECT_EQ(Create(), 3);
  // The pattern covers .edf and .edn alike, so the half-written netlist may not remain under
  // either ending.
  EXPECT_TRUE(platform::ListFiles("D:\\w", "top.ed?").empty());
  EXPECT_STREQ(error_file_, "D:\\w\\top.ER");
  EXPECT_TRUE(requests_.empty());
}

TEST_F(MacroTest, AMacroNetlistThatTheSecondRunDidNotMakeIsNotAnnounced) {
  SetDevice("XILINX7");
  // Plain text in c.edn was taken over as c.edf without a tool. With this property the .edf has to
  // come from a second run, and the scripted tool writes only the .edn again.
  ScriptedTool("xvhdl.exe").Writes("top.edn", "(property DEF (string \"LOGIBLOX\"))");

  EXPECT_EQ(Create(), 3);

  EXPECT_THAT(TakeStatus(), ::testing::EndsWith("0 D:\\w\\top.edf was not created\n"));
  EXPECT_TRUE(requests_.empty());
}

TEST_F(MacroTest, IdsAreReadBackOnlyForTheLatestSource) {
  ScriptedTool("xvhdl.exe").Writes("top.xnf", "net");
  const auto ids = [](const char* source) {
    // Starting at -1 tells ids that were never written from the 0 that is given for another
    // source.
    std::pair<int32_t, int32_t> read = {-1, -1};
    H2X_GetIds(source, &read.first, &read.second);
    return read;
  };

  EXPECT_EQ(H2X_UpdateMacro(0, manager_.window(), kTopSource, error_file_, PCM_SENDER_HDL, "", 12, 7), 1);
  EXPECT_THAT(requests_, Contains(std::pair(21, 3)));
  EXPECT_EQ(ids("d:\\W\\TOP.VHD"), std::pair(12, 7));
  EXPECT_EQ(ids("D:\\other\\top.vhd"), std::pair(0, 0));
  // An oid of 0 makes both ids read as 0, though the source is the one last announced.
  SetKeys(kProjectFile, "APP_48", {{"oid", "0"}});
  EXPECT_EQ(ids(kTopSource), std::pair(0, 0));
}

}  // namespace
}  // namespace pexin::synthesis
