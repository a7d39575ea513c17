/*
 * Opens the XVHDL options sheet through EditOptions, works its controls from a callback, then
 * checks what was left behind. Device, sources, stored keys and scripted answers are set up before
 * the call, since the sheet runs to its end inside it. EditOptions gives 1 when OK stored the
 * options, and 0 when the callback returns without OK or the file cannot be written.
 */
#include "platform/system.h"
#include "synthesis/tests/fixture.h"

namespace pexin::synthesis {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::MatchesRegex;
using ::testing::Pair;
using testing::WriteFile;

using XvhdlSheetTest = SynthesisTest;

TEST_F(XvhdlSheetTest, TheGeneralPageFitsTheProjectType) {
  const struct {
    const char* type;
    const char* family;
    // An id missing from a row is not on the page for that project type: 1024 is absent for ACTEL,
    // and 1032 appears for ALTERA alone.
    const char* controls;
  } cases[] = {
      {"XILINX6", "XC4000E", "1026 1024 1017* 1018 1021 1022 1023* 1027* 1028 1029 1025* 1031*"},
      {"XILINX", "XC9500", "1026 1024 1017* 1018 1021- 1022- 1023*- 1027* 1028 1029 1025 1031-"},
      {"ALTERA", "XC4000E", "1026 1024 1017*- 1018- 1021- 1022- 1023*- 1027* 1028 1029 1032*"},
      {"ACTEL", "XC4000E", "1026 1017* 1018 1021- 1022- 1023*- 1027* 1028 1029"},
      {"EXPRESS", "XC4000E", "1026 1024 1017* 1018 1127* 1021 1022 1128 1027* 1028 1029 1125*"},
      {"XILINX7", "XC9500", "1026 1024 1017* 1018 1127* 1021 1022 1128 1027* 1028 1029 1125-"},
  };
  for (const auto& test : cases) {
    SetDevice(test.type, test.family);
    EXPECT_EQ(
        EditOptions([&](SheetDriver& sheet) { EXPECT_EQ(sheet.Controls(), test.controls) << test.type; }), 0);
  }
  EXPECT_FALSE(platform::FileExists(kTopOptions));
}

TEST_F(XvhdlSheetTest, OkWritesWhatTheControlsShow) {
  const int32_t result = EditOptions([](SheetDriver& sheet) {
    EXPECT_EQ(sheet.Caption(), "XVHDL Options");
    EXPECT_EQ(sheet.Text(1024), "Part: XC4005EPC84-3");
    for (const int id : {1018, 1021, 1029, 1025, 1031}) sheet.Click(id);
    EXPECT_FALSE(sheet.IsEnabled(1021));
    sheet.Click(57669);
    sheet.Ok();
  });

  EXPECT_EQ(result, 1);
  EXPECT_EQ(
      KeysOf(kTopOptions, "Metamor"),
      "Compile=chip\nXBLOX=0\nIMPROVEX=0\nMacroCells=1\nOptimizationLevel=0\nOptimize=speed\nEntity=top\n"
      "Architecture=rtl\n");
  EXPECT_THAT(KeysOf(kTopOptions, "current"), MatchesRegex("compiler=XVHDL\ntime=[0-9]{10}\n"));
  // The click on 57669 asked for help on the current page; the context is 0x50000 plus the page
  // number, here 327910.
  EXPECT_THAT(user_.help, ElementsAre(Pair(EndsWith("\\hde.hlp"), 0x50000 + 230)));
}

TEST_F(XvhdlSheetTest, AProjectsSheetKeepsAValueThatNoButtonHasAndNotesTheChange) {
  SetDevice("XILINX7");
  SetSheets("VHDL", {"top.vhd"});
  SetKeys(testing::kProjectFile, "Metamor", {{"opt", "9"}});

  EXPECT_EQ(EditOptions([](SheetDriver& sheet) { sheet.Ok(); }), 1);

  EXPECT_EQ(KeysOf(testing::kProjectFile, "Metamor"),
            "opt=9\nCompile=chip\nXBLOX=1\nOptimizationLevel=5\nEntity=top\nArchitecture=rtl\n");
  // Each dot matches any one character, so date and time may vary, but the file must hold this
  // single line.
  EXPECT_THAT(testing::ReadFile("D:\\w\\demo.prj"), MatchesRegex("Options changed on ../../.. ..:..\r\n"));
}

TEST_F(XvhdlSheetTest, AnUnknownEntityKeepsItsPageOpenUnlessTheUserInsists) {
  WriteFile(kTopSource, Vhdl("top") + Vhdl("sub", "one") + "architecture two of sub is");
  // One answer for each attempt to leave the page: GoTo(230) and the first Ok get No and stay, the
  // second Ok gets Yes and stores the names.
  user_.answers = {platform::Answer::kNo, platform::Answer::kNo, platform::Answer::kYes};

  EditOptions([](SheetDriver& sheet) {
    sheet.GoTo(238);
    EXPECT_EQ(sheet.Controls(), "1016=top 1061=rtl");
    sheet.Select(1016, {"sub"});
    EXPECT_THAT(sheet.Items(1061), ElementsAre("one", "two"));
    EXPECT_EQ(sheet.Text(1061), "one");
    sheet.Type(1061, "three");
    sheet.GoTo(230);
    EXPECT_EQ(sheet.CurrentPage(), 238);
    sheet.Ok();
    EXPECT_TRUE(sheet.IsOpen());
    sheet.Ok();
  });

  EXPECT_EQ(user_.boxes.at(0).text,
            "Cannot find selected entity 'sub' or architecture 'three'.\nDo you want to continue ?");
  EXPECT_THAT(KeysOf(kTopOptions, "Metamor"), EndsWith("Entity=sub\nArchitecture=three\n"));
}

TEST_F(XvhdlSheetTest, LibrariesAreEditedAndStoredWhole) {
  WriteFile("C:\\TOOLS\\vhdl_lib\\ieee.vhd", "");
  WriteFile("C:\\TOOLS\\vhdl_lib\\Bare.VHD", "");
  const std::string long_list = std::string(600, 'x') + " y.vhd";
  SetKeys(kTopOptions, "Metamor_aliases", {{"ieee", "a.vhd\tb.vhd c.vhd"}});
  SetKeys(kTopOptions, "Metamor_custom_aliases", {{"old", "o.vhd"}, {"long", long_list}});
  // The two paths differ only in case, so the second counts as a duplicate: one box appears and
  // the library gets one file.
  user_.file_choices = {{{"D:\\n.vhd", "D:\\N.VHD"}}};

  EditOptions([](SheetDriver& sheet) {
    sheet.GoTo(243);
    EXPECT_THAT(sheet.Items(1082), ElementsAre("Bare", "ieee", "long", "old"));
    EXPECT_EQ(sheet.Controls(), "1082 1083 1089 1088- 1084 1085- 1086- 1087-");

    sheet.Select(1082, {"ieee"});
    sheet.Select(1083, {"c.vhd"});
    EXPECT_FALSE(sheet.IsEnabled(1087));
    // Each click moves c.vhd up one place: a b c becomes a c b, then c a b. Taking out a.vhd below
    // leaves c b.
    sheet.Click(1086);
    sheet.Click(1086);
    sheet.Select(1083, {"a.vhd"});
    sheet.Click(1085);
    sheet.Select(1082, {"old"});
    sheet.Click(1088);

    // In a key file = ends a key and [ starts a section, so the first two names must not reach the
    // list.
    for (const char* name : {"a=b", "[x", "new"}) {
      sheet.Click(1089);
      sheet.Type(1126, name);
      sheet.GoTo(230);
      sheet.GoTo(243);
    }
    EXPECT_THAT(sheet.Items(1082), ElementsAre("Bare", "ieee", "long", "new"));
    sheet.Click(1084);
    sheet.Ok();
  });

  // Bare, known just from its file in the folder, leaves no key here.
  EXPECT_EQ(KeysOf(kTopOptions, "Metamor_aliases"), "ieee=c.vhd b.vhd\n");
  // The section is rewritten: old is gone, and the 606 characters of long come back uncut.
  EXPECT_EQ(KeysOf(kTopOptions, "Metamor_custom_aliases"), "long=" + long_list + "\nnew=D:\\n.vhd\n");
  EXPECT_THAT(user_.BoxTexts(), ElementsAre("File(s) already on the list."));
  EXPECT_EQ(user_.file_requests.at(0).initial_directory, "C:\\TOOLS\\vhdl_lib");
}

TEST_F(XvhdlSheetTest, UnderWin32sLibrariesCanBeNeitherAddedNorRemoved) {
  platform::SetEnvironmentVariable("PEXIN_PLATFORM", "win32s");
  EditOptions([](SheetDriver& sheet) {
    sheet.GoTo(244);
    // 1088 and 1089, which remove and add a library on page 243, are missing here.
    EXPECT_EQ(sheet.Controls(), "1082 1083 1084- 1085- 1086- 1087-");
    sheet.Click(57669);
  });
  EXPECT_EQ(user_.help.at(0).second, 0x50000 + 243);
}

TEST_F(XvhdlSheetTest, OptionsThatCannotBeSavedAreNotConfirmed) {
  // A directory at the path of the options file makes writing it fail.
  ASSERT_TRUE(platform::MakeDirectory(kTopOptions));
  EXPECT_EQ(EditOptions([](SheetDriver& sheet) { sheet.Ok(); }), 0);
  EXPECT_THAT(user_.BoxTexts(), ElementsAre("Cannot write the options to D:\\w\\top.opt"));
}

}  // namespace
}  // namespace pexin::synthesis
