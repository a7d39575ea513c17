/*
 * Calls the synthesis entry points as a host would and checks the paths, result codes, status
 * lines and message boxes that come back. Tests set sheets or option keys first, since these steer
 * the outcome. Listing a source as a sheet moves its options, error list and log from files named
 * after the source to files of the project.
 */
#include "platform/events.h"
#include "platform/format.h"
#include "platform/path.h"
#include "synthesis/core/error_file.h"
#include "synthesis/core/tool_run.h"
#include "synthesis/tests/fixture.h"

namespace pexin::synthesis {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using testing::kProjectFile;
using ::testing::StartsWith;
using testing::WriteFile;

class FrontTest : public SynthesisTest {
 protected:
  std::string OptionFileOf(const std::string& source) {
    H2X_get_optfile(path_, source.c_str());
    return path_;
  }

  // Starts as "?" so that a call which leaves the buffer alone can be told from one that empties
  // it.
  char path_[H2X_PATH_SIZE] = "?";
};

TEST_F(FrontTest, OnlyListedSheetsOfTheRightTopLevelBelongToTheProject) {
  std::vector<std::string> sheets;
  // These names come to about 32,000 characters and stand ahead of the two sheets asked for, so a
  // list cut at some fixed length would lose exactly those two.
  for (int n = 0; n < 1000; ++n) sheets.push_back(platform::Format("a_sheet_with_a_long_name_%d.vhd", n));
  sheets.insert(sheets.end(), {"top.vhd", "C:\\lib\\x.vhd"});
  SetSheets("vhdl", sheets);
  EXPECT_EQ(OptionFileOf("d:\\W\\TOP.vhd"), kProjectFile);
  EXPECT_EQ(OptionFileOf("C:\\lib\\x.vhd"), kProjectFile);
  EXPECT_EQ(OptionFileOf("D:\\w\\x"), "D:\\w\\x.opt");

  // top.vhd is listed, but the top level is of another language, so the source falls back to its
  // own option file.
  SetSheets("Verilog", {"top.vhd"});
  EXPECT_EQ(OptionFileOf(kTopSource), kTopOptions);
  // The listed ctrl.asf also covers ctrl.abl, its generated form.
  SetSheets("FSM", {"ctrl.asf"});
  EXPECT_EQ(OptionFileOf("D:\\w\\ctrl.abl"), kProjectFile);
}

TEST_F(FrontTest, StateMachinesAreCompiledInTheirGeneratedFormUnderTheirOwnSender) {
  SetSheets("FSM", {"top.asf", "second.asf"});
  SetKeys(kProjectFile, "SHEETS", {{"a.sch", ""}, {"b.sch", ""}});
  Compile();
  EXPECT_EQ(status_.at(0).sender, PCM_SENDER_FSM);
  EXPECT_THAT(TakeStatus(),
              StartsWith("1 XVHDL - Mixed Top Level files (VHDL & Schematics types)\n2 Compilation Started\n"
                         "2 Compile files:\n2 D:\\w\\top.vhd\n2 D:\\w\\second.asf\n"));

  // Without sheets the source stands alone and its own options pick the sender: a $file ending in
  // .ASF means the state machine sender, unless $def says VHDL.
  SetSheets("VHDL", {});
  for (const auto& [kind, sender] :
       {std::pair{"", PCM_SENDER_FSM}, {"VHDL", PCM_SENDER_HDL}, {"fsm", PCM_SENDER_FSM}}) {
    SetKeys(kTopOptions, "general", {{"$def", kind}, {"$file", "top.ASF"}});
    Compile();
    EXPECT_EQ(status_.back().sender, sender) << kind;
  }
}

TEST_F(FrontTest, NoToolStartsWithoutSheetsOrAnErrorFile) {
  ScriptedTool("xvhdl.exe");
  const RunResult no_sheets = CompileProject();
  EXPECT_EQ(no_sheets.result, 3);
  EXPECT_EQ(no_sheets.error_file + no_sheets.first_error, "");
  EXPECT_EQ(TakeStatus(), "1 XVHDL - Cannot find files in [HDL_SHEETS] section in current.pdf\n");

  EXPECT_EQ(Compile("D:\\gone\\top.vhd").result, 3);
  EXPECT_EQ(TakeStatus(), "0 Cannot open errfilename D:\\gone\\top.ER\n0 Synthesis Failed !\n");

  // The file exists, so only its length of 3 + 200 + 1 + 60 + 4 = 268 characters is in the way.
  // The path calls then give an empty string, as a cut path could name another file.
  const std::string deep = "D:\\" + std::string(200, 'd') + "\\" + std::string(60, 's') + ".vhd";
  WriteFile(deep, Vhdl("s"));
  const RunResult too_long = Compile(deep);
  EXPECT_EQ(too_long.result, 3);
  EXPECT_EQ(too_long.error_file, "");
  EXPECT_EQ(OptionFileOf(deep), "");
  EXPECT_EQ(H2X_Get_Err_File(deep.c_str(), path_), 0);
  EXPECT_TRUE(ToolRuns().empty());
}

// Once the run has entered D:\w, the relative name would mean D:\w\w\top.vhd, so the tool has to
// get a full path.
TEST_F(FrontTest, ARelativeSourceIsStillFoundFromItsOwnDirectory) {
  ASSERT_TRUE(platform::ChangeDirectory("D:\\"));
  ScriptedTool("xvhdl.exe");
  EXPECT_EQ(CheckSyntax("w\\top.vhd").result, 1);
  EXPECT_THAT(ToolRuns().at(0).arguments, ElementsAre("@D:\\w\\top.PAR"));
}

// This step is called directly because Compile ends earlier for such a source, when the error list
// cannot be opened.
TEST_F(FrontTest, ADirectoryThatCannotBeEnteredStopsTheRun) {
  Job job{.design = DesignOfSource("D:\\gone\\top.vhd")};
  EXPECT_FALSE(ToolRun(job).EnterDirectory());
  EXPECT_EQ(TakeStatus(), "0 Cannot change to directory D:\\gone\\\n");
}

TEST_F(FrontTest, TheErrorFileIsNamedAndEmptied) {
  WriteFile("D:\\w\\top.ER", "old");
  H2X_get_err_file(kTopSource, path_);
  EXPECT_EQ(testing::ReadFile(path_), "");
  EXPECT_STREQ(path_, "D:\\w\\top.ER");

  SetSheets("VHDL", {"top.vhd"});
  SetKeys(kProjectFile, "project", {{"name", "a.b"}});
  H2X_get_err_file(kTopSource, path_);
  EXPECT_STREQ(path_, "D:\\w\\a.b.ER");
}

TEST_F(FrontTest, AnOverlongFirstErrorIsCut) {
  // The name has 403 characters, of which 259 come back: 260 with the closing null.
  const std::string file = "C:\\" + std::string(400, 'f');
  SetSheets("VHDL", {"top.vhd"});
  ScriptedTool("xvhdl.exe").Writes("demo.log", "analyze....\n" + file + " line 1 # 2: bad\n");

  EXPECT_EQ(Compile().first_error, file.substr(0, 259));
  EXPECT_THAT(TakeStatus(), EndsWith("0 Synthesis Failed !\n"));
}

TEST_F(FrontTest, MessagesGoWhereSomeoneCanSeeThem) {
  WriteFile("list", "\r\n \ta.vhd 1 0:E:x\r\n");
  EXPECT_EQ(FirstErrorFileName("list"), "a.vhd");
  platform::SetWindowTitle(caller_.handle(), "top.vhd - HDL Editor");
  EchoErrorsToPcm("list", caller_.handle());
  EXPECT_EQ(TakeStatus(), "");

  platform::ChangeWindow(caller_.handle(), [](platform::WindowInfo& info) { info.visible = false; });
  H2X_view_log(caller_.handle(), kTopSource);
  ReportToolError(StatusCode::kWarning, "unwritten", "a.vhd", "C:\\gone\\list");
  EXPECT_THAT(user_.BoxTexts(), ElementsAre("Log file 'D:\\w\\top.log' not available", "unwritten"));
  EXPECT_EQ(user_.boxes.at(0).owner, manager_.window());
}

TEST_F(FrontTest, TheLogOfTheChosenToolOpensInTheReportBrowser) {
  SetKeys(testing::kProductIni, "Paths", {{"EXE", kToolDirectory}});
  ScriptedTool("REPORTVU.EXE");
  // All four logs exist at once, so that the chosen compiler alone decides which one opens.
  for (const char* log : {"top.log", "top.srr", "0000.log", "demo.log"})
    WriteFile(std::string("D:\\w\\") + log, "text");
  const auto shown = [&](const char* compiler) {
    const size_t before = ToolRuns().size();
    H2X_SelectCompiler(kTopSource, compiler);
    H2X_view_log(caller_.handle(), kTopSource);
    // The viewer's start may be recorded only after H2X_view_log has returned. Without the wait,
    // back() could give the previous run or, the first time, find no run at all.
    platform::WaitUntil([&] { return ToolRuns().size() > before; },
                        {.interval = std::chrono::milliseconds(5)});
    return ToolRuns().back().arguments.at(0);
  };

  EXPECT_EQ(shown("XVHDL"), "D:\\w\\top.log");
  EXPECT_EQ(shown("Synplicity"), "D:\\w\\top.srr");
  EXPECT_EQ(shown("ASYL+ (IST)"), "D:\\w\\0000.log");
  SetSheets("VHDL", {"top.vhd"});
  EXPECT_EQ(shown("XVHDL"), "D:\\w\\demo.log");
}

}  // namespace
}  // namespace pexin::synthesis
