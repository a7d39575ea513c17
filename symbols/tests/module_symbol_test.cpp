/*
 * Imports module files through the exported calls and checks what is then in the library, which
 * messages came and what was asked. Most tests write a file with WriteModule, import it into
 * library 0, the work library, and look at the result through the fixture. Answers of the user are
 * queued before the call that asks. TakeMessages also clears the log, so a test calls it after its
 * set-up to see only the messages of the step that matters.
 */
#include "platform/path.h"
#include "symbols/tests/symbols_fixture.h"

namespace pexin::symbols {
namespace {

using platform::Answer;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::StartsWith;

class ModuleSymbol : public SymbolsFixture {
 protected:
  static constexpr char kPath[] = "D:\\M.MOD";

  // With the defaults both pins, CLOCK and LOAD, are in the counter template, so the import has
  // nothing to warn of. Another pin or template brings out the other cases.
  static void WriteModule(std::string_view path, std::string_view symbol,
                          std::string_view symbol_template = "counter", std::string_view pin = "LOAD") {
    testing::WriteFile(path,
                       platform::Format("symbol %s\r\nsymboltemplate %s\r\nattributes\r\n BUS_WIDTH = 4\r\n"
                                        "pins\r\n CLOCK\r\n %s\r\n",
                                        symbol, symbol_template, pin));
  }
};

TEST_F(ModuleSymbol, IsStoredWithItsAttributesInTheWorkLibraryOnly) {
  const int16_t other = AddLibraryInFront();
  // A symbol of the same name in another library must be neither replaced nor asked about; the
  // last check shows that no attributes went there.
  ASSERT_EQ(CreateFromPorts("COUNT8", "PORT IN A\n", other), 1);
  ASSERT_EQ(CREATELOGIBLOXLID(0, testing::SourceFile("samples/symbols/count8.mod").c_str()), 1);
  EXPECT_THAT(TakeMessages(), ElementsAre("LogiBLOX symbol 'count8' created successfully"));
  EXPECT_THAT(Stored("COUNT8").PinNames(),
              ElementsAre("D_IN[7:0]", "LOAD", "CLOCK", "Q_OUT[7:0]", "TERM_CNT"));
  EXPECT_THAT(Attributes("COUNT8"),
              IsSupersetOf({".BUS_WIDTH=8", ".MODTYPE=COUNTER", "Q_OUT[7:0].PINTYPE=OUT"}));
  EXPECT_THAT(Attributes("COUNT8"), Not(Contains(StartsWith(".COUNT_TO"))));
  EXPECT_THAT(Attributes("COUNT8", other), IsEmpty());
}

TEST_F(ModuleSymbol, PinsThatTheTemplateLacksAreOnlyAWarning) {
  WriteModule(kPath, "m", "counter", "EXTRA");
  EXPECT_EQ(CREATELOGIBLOXLID(0, kPath), 1);
  // Each line of the warning is a message of its own, hence two severities below.
  EXPECT_THAT(TakeMessages(),
              ElementsAre("Symbol 'm': missing pins in logiBLOX template 'counter':", "   EXTRA"));
  EXPECT_THAT(log_.severities, ElementsAre(interact::kSeverityWarning, interact::kSeverityWarning));
  // Template pins that the module does not name are left out as well, so only CLOCK remains.
  EXPECT_THAT(Stored("M").PinNames(), ElementsAre("CLOCK"));
}

TEST_F(ModuleSymbol, BusNamesAreShownInPlaceOfTheWidthOnRequest) {
  // The pass without the switch must come first, because the setting stays in the ini once
  // written. Each pass has its own symbol name, so neither asks about overwriting.
  for (const bool shown : {false, true}) {
    const char* name = shown ? "SHOWN" : "HIDDEN";
    if (shown) platform::WriteIni(testing::kProductIni, "LogiBlox", "show_pinbus_names", "yes");
    WriteModule(kPath, name, "counter", "D_IN(3:0)");
    ASSERT_EQ(CREATELOGIBLOXLID(0, kPath), 1);
    EXPECT_EQ(Stored(name).image.pins.at(0).name_text.value().size != SymbolImagePin::NameText::kHidden,
              shown);
    const library::Param_Entry width = library::Param_List(work_library_, name).entries().at(0);
    EXPECT_EQ(width.name, "BUS_WIDTH");
    EXPECT_EQ(width.value_display.visible, !shown);
  }
}

TEST_F(ModuleSymbol, IsReplacedOnlyWithConsent) {
  WriteModule(kPath, "m");
  ASSERT_EQ(CREATELOGIBLOXLID(0, kPath), 1);
  TakeMessages();
  const int32_t first_key = Stored("M").key;
  // Only CREATELOGIBLOXLID asks. The other call gives up without a box or a message, so the Yes is
  // still there for the third import.
  user_.answers = {Answer::kNo, Answer::kYes};
  EXPECT_EQ(CREATELOGIBLOXLID(0, kPath), 0);
  EXPECT_EQ(CREATELOGIBLOXLID4VL(0, kPath), 0);
  EXPECT_THAT(user_.BoxTexts(), ElementsAre("LogiBLOX symbol 'm' exist, overwrite ?"));
  EXPECT_THAT(TakeMessages(), ElementsAre("Import from file D:\\M.MOD canceled."));
  EXPECT_EQ(Stored("M").key, first_key);

  EXPECT_EQ(CREATELOGIBLOXLID(0, kPath), 1);
  platform::WriteIni(testing::kProductIni, "SK_XRV_options", "replace", "true");
  EXPECT_EQ(CREATELOGIBLOXLID4VL(0, kPath), 1);
  EXPECT_EQ(user_.boxes.size(), 2);
  // Each of the two replacements gave the symbol a new key, one higher than the last.
  EXPECT_EQ(Stored("M").key, first_key + 2);
}

TEST_F(ModuleSymbol, AFailedReplacementKeepsTheStoredSymbol) {
  WriteModule(kPath, "m");
  ASSERT_EQ(CREATELOGIBLOXLID(0, kPath), 1);
  TakeMessages();
  const int32_t key = Stored("M").key;
  // The names with a directory lead back to the counter template, yet they are reported as missing
  // like one that does not exist. The Yes is ready, so the failure cannot come from the answer.
  for (const std::string name : {"removed", "..\\logiblox\\counter", "../logiblox/counter"}) {
    WriteModule(kPath, "m", name);
    user_.answers = {Answer::kYes};
    EXPECT_EQ(CREATELOGIBLOXLID(0, kPath), 0);
    EXPECT_THAT(TakeMessages(), ElementsAre(AllOf(StartsWith("Missing symbol template '"),
                                                  EndsWith("config\\logiblox\\" + name + ".1'"))));
    EXPECT_EQ(Stored("M").key, key);
  }

  WriteModule(kPath, "m");
  // WriteSymbolImage speaks of deleting, not of writing, when the symbol would go over a stored
  // one in a library that is not open for read and write.
  ASSERT_EQ(LM_CHANGE_ACS_MODE(work_library_, kLmReadOnly, nullptr), kLmOk);
  user_.answers = {Answer::kYes};
  EXPECT_EQ(CREATELOGIBLOXLID(0, kPath), 0);
  EXPECT_THAT(TakeMessages(), ElementsAre("Cannot delete symbol 'm'"));
  EXPECT_EQ(Stored("M").key, key);
}

TEST_F(ModuleSymbol, BadModuleFilesAreRefused) {
  const std::string long_name(25, 'x');
  const std::string too_long = "LogiBLOX modul name should not be longer than 24 characters";
  WriteModule("D:\\LONG.MOD", long_name);
  testing::WriteFile("D:\\EMPTY.MOD", "");
  testing::WriteFile("D:\\BARE.MOD", "symbol m\n");
  // The limit of 24 holds for the file's name as well as for the symbol's. The first file is never
  // written, so its name is measured before the file is looked for. A module with nothing but its
  // symbol line fails without a message.
  const std::pair<std::string, Lines> cases[] = {
      {"D:\\" + long_name + ".MOD", {too_long}},
      {"D:\\LONG.MOD", {too_long}},
      {"D:\\NOT_THERE.MOD", {"Cannot create short path name"}},
      {"D:\\EMPTY.MOD", {"Cannot open file: 'D:\\EMPTY.MOD'"}},
      {"D:\\BARE.MOD", {}},
  };
  for (const auto& [path, messages] : cases) {
    EXPECT_EQ(CREATELOGIBLOXLID(0, path.c_str()), 0) << path;
    EXPECT_EQ(TakeMessages(), messages);
  }
}

TEST_F(ModuleSymbol, ALongNameWithoutDirectoryIsInTheCurrentOne) {
  WriteModule("D:\\HERE\\a_long_name.mod", "m");
  ASSERT_TRUE(platform::ChangeDirectory("D:\\HERE"));
  EXPECT_EQ(CREATELOGIBLOXLID(0, "a_long_name.mod"), 1);
}

TEST_F(ModuleSymbol, PollingFindsTheModuleThatWasGeneratedLast) {
  const std::string project = testing::kProjectDirectory;
  int32_t time = -1;
  GETTIMEMODIFIED(&time);
  EXPECT_EQ(time, 0);
  EXPECT_EQ(CREATELOGIBLOX(0), 1);
  EXPECT_EQ(CREATELOGIBLOX(-1), 0);

  WriteModule(project + "count4.mod", "count4");
  // The line without "=" is passed over, and the key is found in any case.
  testing::WriteFile(project + "logiblox.ini",
                     "[x]\r\nPreviousModule\r\npreviousmodule=E:\\LOGIB\\count4.mod\r\n");
  platform::SetModifiedTime(project + "logiblox.ini", 1001'000'000'000);
  GETTIMEMODIFIED(&time);
  // The time is set to 1001 but reported as 1000, so callers must compare with the reported value.
  EXPECT_EQ(time, 1000);
  // The argument is the time last seen: at 1000 nothing is newer and the call succeeds without an
  // import, at 998 the module is imported.
  EXPECT_EQ(CREATELOGIBLOX(1000), 1);
  EXPECT_EQ(Stored("COUNT4").key, 0);
  EXPECT_EQ(CREATELOGIBLOX(998), 1);
  EXPECT_NE(Stored("COUNT4").key, 0);
}

TEST_F(ModuleSymbol, EveryChosenFileIsTried) {
  WriteModule("D:\\my modules\\a b.mod", "m");
  user_.file_choices = {{.paths = {"D:\\GONE.MOD", "D:\\my modules\\a b.mod"}}};
  CREATE_LOGIBLOXES();
  EXPECT_TRUE(user_.file_requests.at(0).several);
  // A file that cannot be opened does not end the run, and a path with blanks stays whole.
  EXPECT_THAT(TakeMessages(),
              ElementsAre("Cannot open file: 'D:\\GONE.MOD'", "LogiBLOX symbol 'm' created successfully"));
}

}  // namespace
}  // namespace pexin::symbols
