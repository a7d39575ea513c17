/*
 * Opens the option sheets, works their controls by number and compares what they show with what
 * they store. Most of the set-up concerns the device and the project's list of sheets, because
 * these decide which sheet opens and where its values go: a source outside the project has an
 * option file of its own, a sheet of the project uses the project file. A callback acts while the
 * sheet is open; without Ok the sheet is cancelled, and after Ok the keys are read back from the
 * file. The last two tests go below that, to the option set and the ABEL6 sheet.
 */
#include "synthesis/abel/sheets.h"

#include "synthesis/abel/options.h"
#include "synthesis/abel/tests/abel_fixture.h"

namespace pexin::synthesis {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using testing::kProjectFile;
using ::testing::MatchesRegex;
using ::testing::Pair;

constexpr int kHelp = 57669;
// Matches the two forms in which the time of a save is stored, seconds and a readable date. The
// day may be padded with a blank, hence the blank in its character class.
const std::string kStamp = "time=[0-9]{10}\ntime1=[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]{2} [0-9:]{8} [0-9]{4}\n";

void ClickAll(SheetDriver& sheet, std::initializer_list<int> ids) {
  for (const int id : ids) sheet.Click(id);
}

// Every page as "id: controls" and a line feed.
std::string AllControls(SheetDriver& sheet) {
  // In the text of a page "*" marks a chosen control, "-" a disabled one, and "=" comes before a
  // value: "1018*-" is chosen and cannot be changed.
  std::string lines;
  for (const int page : sheet.Pages()) {
    sheet.GoTo(page);
    lines += std::to_string(page) + ": " + sheet.Controls() + "\n";
  }
  return lines;
}

class AbelSheetsTest : public AbelTest {
 protected:
  // The caption and the pages of the source's sheet, which is then cancelled.
  std::string Look(const std::string& source = kAbelSource) {
    std::string shown;
    // The callback does not press Ok, so the sheet counts as cancelled and the result is 0.
    EXPECT_EQ(
        EditOptions([&](SheetDriver& sheet) { shown = sheet.Caption() + "\n" + AllControls(sheet); }, source),
        0);
    return shown;
  }

  // Presses Ok after the given steps and expects 1, the result of a confirmed sheet.
  void Confirm(const std::function<void(SheetDriver&)>& use, const std::string& source = kAbelSource) {
    const auto use_and_confirm = [&](SheetDriver& sheet) {
      use(sheet);
      sheet.Ok();
    };
    EXPECT_EQ(EditOptions(use_and_confirm, source), 1);
  }
};

TEST_F(AbelSheetsTest, TheSheetFitsTheProjectAndCancelWritesNothing) {
  const std::string optimizer = "1100 1101 1102 1105=8";
  const std::string m1 = "ABEL6\n255: 1026 1024 ";
  const std::string module = "Synario\n245: 1026 1092* 1093 1094 1095 1097* 1098 1099 1104";
  const struct {
    const char* type;
    const char* family;
    bool project;
    std::string shown;
  } cases[] = {
      {"XILINX", "XC4000E", false,
       "XABEL Options\n231: 1026 1024 1017* 1018 1021 1022 1032* 1031*\n233: 1033* 1028 1034 1035* 1036 "
       "1037\n"},
      {"XILINX6", "XC9500", true, "XABEL Options\n239: 1026 1024 1017- 1018*- 1074* 1075 1073\n"},
      {"XILINX7", "XC9500", false, m1 + "1017* 1018\n"},
      {"EXPRESS", "XC4000E", true, m1 + "1017 1018*\n"},
      {"LATTICE", "", false, module + "\n253: " + optimizer + " 1113= 1112= 1122* 1123 1124\n"},
      {"LATTICE", "", true,
       module + " 1108\n246: " + optimizer + " 1113= 1112= 1108\n252: 1109* 1092 1093 1095 1097* 1098 1099 " +
           optimizer + " 1122* 1123 1124\n"},
  };
  for (const auto& test : cases) {
    SetDevice(test.type, test.family);
    // Being listed here makes the source part of the project. With "other.abl" in the list, c.abl
    // stands alone and gets the sheet of a single source.
    SetSheets("ABEL", {test.project ? "c.abl" : "other.abl"});
    // Taken after the set-up, which writes to this file itself, so that a difference can come from
    // the sheet alone.
    const std::string before = testing::ReadFile(kProjectFile);
    EXPECT_EQ(Look(), test.shown);
    EXPECT_EQ(testing::ReadFile(kProjectFile), before);
  }
  EXPECT_FALSE(platform::FileExists(kAbelOptions));
}

TEST_F(AbelSheetsTest, TheXabelSheetWritesWhatItShows) {
  Confirm([](SheetDriver& sheet) {
    ClickAll(sheet, {1018, 1022, 1031});
    // Click 1031 has turned IMPROVEX off, which disables 1022. The choice made there before is
    // still saved, as Optimize=area.
    EXPECT_FALSE(sheet.IsEnabled(1022));
    sheet.GoTo(233);
    ClickAll(sheet, {1034, 1036, kHelp});
  });
  EXPECT_EQ(KeysOf(kAbelOptions, "XABEL"),
            "Compile=chip\nIMPROVEX=0\nencode=one_hot\nustate=initial\nOptimize=area\n");
  EXPECT_THAT(KeysOf(kAbelOptions, "current"), MatchesRegex("compiler=XABEL .Xilinx.\ntime=[0-9]{10}\n"));
  // The help topic is 0x50000 plus the number of the page in front, 233 at the time of the click.
  EXPECT_THAT(user_.help, ElementsAre(Pair(EndsWith("\\hde.hlp"), 0x50000 + 233)));

  SetDevice("XILINX", "XC9500");
  Compile(kAbelSource);  // Finds the programs, which frees the choice of macro or chip.
  Confirm([](SheetDriver& sheet) { ClickAll(sheet, {1017, 1075}); });
  // This sheet has no controls for encode, ustate and Optimize, so their keys stay as the first
  // save left them.
  EXPECT_EQ(KeysOf(kAbelOptions, "XABEL"),
            "Compile=macro\nIMPROVEX=0\nencode=one_hot\nustate=initial\nOptimize=area\nPolarity=fixed\n");
}

TEST_F(AbelSheetsTest, TheM1SheetKeepsModuleAndDesignApart) {
  SetDevice("XILINX7");
  // A single source starts with 1017 chosen, so this click changes the value. It is stored in the
  // source's own file.
  Confirm([](SheetDriver& sheet) { sheet.Click(1018); });
  EXPECT_EQ(KeysOf(kAbelOptions, "abel2edif"), "compile=top\n");
  EXPECT_THAT(KeysOf(kAbelOptions, "current"), MatchesRegex("time=[0-9]{10}\n"));

  SetSheets("ABEL", {"c.abl"});
  // As a sheet of the project the same source sets the option of the whole design, in another file
  // and under another section, so the first choice is not overwritten.
  Confirm([](SheetDriver& sheet) { sheet.Click(1017); });
  EXPECT_EQ(KeysOf(kProjectFile, "abel2edif_top"), "compile=mod\n");
}

TEST_F(AbelSheetsTest, SynarioOptionsCanBeSetForAllSheets) {
  SetDevice("LATTICE");
  SetSheets("ABEL", {"c.abl", "D:\\lib\\b.2.abl"});
  Confirm([](SheetDriver& sheet) {
    ClickAll(sheet, {1094, 1099, 1104, 1108});
    sheet.GoTo(246);
    // 1108 is one setting that appears on two pages, so the tick from the first page is already
    // here.
    EXPECT_THAT(sheet.Controls(), EndsWith("1108*"));
    ClickAll(sheet, {1100, 1102});
    sheet.Type(1105, "12");
    sheet.Type(1113, "a b");
    sheet.Type(1112, "FAST");
    sheet.GoTo(252);
    ClickAll(sheet, {1093, 1101, 1124, kHelp});
  });

  // With 1108 ticked, both sheets get the same values. "b.2.abl" loses just its last extension, so
  // its sections end in "b.2".
  for (const std::string module : {"c", "b.2"}) {
    EXPECT_THAT(KeysOf(kProjectFile, "ahdl2blf." + module),
                MatchesRegex("red_log=on\nmod_arg=a b\ncomp_ctrl=FAST\n" + kStamp));
    EXPECT_THAT(
        KeysOf(kProjectFile, "blifoptC." + module),
        MatchesRegex("red=group fixed\ncollapse=none\nred_qmccl=on\nsweep=off\nmergefb=on\npterms=12\n" +
                     kStamp));
  }
  // The options of the link come from page 252 and stay apart from the modules': pterms is still 8
  // here, though the modules got 12.
  EXPECT_THAT(
      KeysOf(kProjectFile, "blifoptL"),
      MatchesRegex("red=bypin fixed\ncollapse=\nred_qmccl=off\nsweep=on\nmergefb=off\npterms=8\n" + kStamp));
  EXPECT_THAT(KeysOf(kProjectFile, "diofft"),
              HasSubstr("normalization_1=R1IaQ4q4\nnormalization_2=Da~b+p~r~P~R+e+\ntime=1"));
  // 0x500FC is 0x50000 + 252, the page in front at the click.
  EXPECT_THAT(user_.help, ElementsAre(Pair(EndsWith("\\hde.hlp"), 0x500FC)));
  // Reopening the sheet shows that the stored pair leads back to the choice 1124.
  EXPECT_THAT(Look(), EndsWith("1122 1123 1124*\n"));
}

TEST_F(AbelSheetsTest, ANormalizationCountsOnlyAsAnExactPair) {
  SetDevice("LATTICE");
  Confirm([](SheetDriver& sheet) {
    sheet.GoTo(253);
    sheet.Click(1123);
  });
  EXPECT_EQ(KeysOf(kAbelOptions, "diofft"), "normalization_1=Q4q4\nnormalization_2=Da~b+e+\n");

  // Differs from the saved value in the case of one letter. The pair then matches no choice, the
  // sheet falls back to its default, and Ok alone writes the default's values over both keys.
  SetKeys(kAbelOptions, "diofft", {{"normalization_1", "q4q4"}});
  Confirm([](SheetDriver&) {});
  EXPECT_EQ(KeysOf(kAbelOptions, "diofft"), "normalization_1=none\nnormalization_2=\n");
}

TEST_F(AbelSheetsTest, TestVectorOptionsKeepAnUnknownLevelAndCarryNoStamp) {
  SetDevice("LATTICE");
  SetSheets("ABEL", {"c.abl"});
  SetKeys(kProjectFile, "ABEL6_test_vectors", {{"one.abv", ""}, {"two.abv", ""}});
  // "MACRO-CELL" is understood and saved as "macro". The level 7 is not on offer, so 1019 shows
  // nothing, and the save must pass the 7 through.
  SetKeys(kProjectFile, "blifsim.one", {{"report", "MACRO-CELL"}, {"power_up", "7"}});
  Confirm(
      [](SheetDriver& sheet) {
        EXPECT_EQ(AllControls(sheet),
                  "248: 1117 1118 1119* 1120 1028* 1029 1030 1016=0 1017=1 1019= 1116= 1115= 1108\n");
        ClickAll(sheet, {1030, 1108});
        sheet.Select(1016, {"1"});
        sheet.Type(1116, "1 9");
        sheet.Type(1115, "q0");
      },
      "D:\\w\\one.abv");
  // The sheet was opened on one.abv. Because of 1108 its values reach two.abv as well, the unknown
  // level included.
  EXPECT_EQ(KeysOf(kProjectFile, "blifsim.two"),
            "dont_care=1\nHi_Z=1\npower_up=7\nvector=1 9\nwatch=q0\nreport=macro\ntrace=clock\n");
  EXPECT_FALSE(platform::LoadIni(kProjectFile)->HasSection("ahdl2blf.one"));
}

// A line break can be pasted into an edit.
TEST_F(AbelSheetsTest, AValueThatCannotBeStoredFailsTheWholeSave) {
  const AbelOptionSet set{.mode = AbelOptionsMode::kOneModule, .module = "c"};
  OptionValues values(set.Options(), kAbelOptions);
  values[CompilerOptionsOf("c").arguments].text = "one\ntwo";
  // A value in an INI file ends with its line, so "two" would become a line of its own. The save
  // must refuse before it writes, which is why there may be no file afterwards.
  EXPECT_FALSE(set.Save(values, {&set.module, 1}, kAbelOptions));
  EXPECT_THAT(TakeStatus(), HasSubstr("Cannot write the options"));
  EXPECT_FALSE(platform::FileExists(kAbelOptions));
}

// No project type leads an export to this flavour.
TEST_F(AbelSheetsTest, TheAbel6FlavourHasRegisterSynthesis) {
  const auto edit = [&](AbelOptionsMode mode, int page, const std::string& controls) {
    // Has to be set before the call below, which opens the sheet and returns when it has closed.
    OnNextSheet([&](SheetDriver& sheet) {
      EXPECT_EQ(sheet.Caption(), "ABEL6");
      EXPECT_EQ(sheet.Text(1024), "Part: XC4005EPC84-3");
      sheet.GoTo(page);
      EXPECT_EQ(sheet.Controls(), controls);
      sheet.Click(1028);
      sheet.Type(1111, "q1");
      sheet.Ok();
    });
    return EditAbel6Options({.design = DesignOfSource(kAbelSource), .source = kAbelSource, .mode = mode});
  };
  const std::string registers = "reg_synth=CPLD_UserRegs\nregister=q1\n";

  EXPECT_TRUE(edit(AbelOptionsMode::kOneModule, 249, "1100 1101 1102 1105=8 1113= 1112= 1110* 1028 1111="));
  EXPECT_EQ(KeysOf(kAbelOptions, "diofft"), registers);
  // Starts from the file that the first call wrote, hence 1028* and 1111=q1. The save for a whole
  // design adds the stamp, which the save for one module leaves out.
  EXPECT_TRUE(edit(AbelOptionsMode::kWholeDesign, 247,
                   "1109* 1092 1093 1095 1097* 1098 1099 1100 1101 1102 1105=4 1110 1028* 1111=q1"));
  EXPECT_THAT(KeysOf(kAbelOptions, "diofft"), MatchesRegex(registers + kStamp));
}

}  // namespace
}  // namespace pexin::synthesis
