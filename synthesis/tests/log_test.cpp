/*
 * Runs the log converters on short texts and compares the return value and the error list with
 * what is expected. An old list is in place beforehand and shows how they differ: two keep it when
 * the log has no message and replace it otherwise, two replace it even then, and the listing
 * converter adds to it.
 */
#include "platform/format.h"
#include "synthesis/logs/converters.h"
#include "synthesis/tests/fixture.h"

namespace pexin::synthesis {
namespace {

constexpr char kOldList[] = "old\n";
const std::string kLongText(700, 'x');

// The texts have LF line ends here and CR LF in the files. The result is an int so that one table
// type serves converters returning a bool and the one returning a ToolResult.
struct Case {
  std::string log;
  int result;
  std::string list;
};

class LogTest : public SynthesisTest {
 protected:
  void Expect(const std::function<int()>& convert, const std::vector<Case>& cases) {
    for (const auto& [log, result, list] : cases) {
      SCOPED_TRACE(log);
      testing::WriteFile("log", Crlf(log));
      testing::WriteFile("list", Crlf(kOldList));
      EXPECT_EQ(convert(), result);
      EXPECT_EQ(testing::ReadFile("list"), Crlf(list));
    }
  }
};

TEST_F(LogTest, Metamor) {
  Expect(
      [] { return static_cast<int>(ConvertMetamorLog("log", "list", "D:\\d.vhd")); },
      {{"top.vhd line 1 # 1: before the analysis\n", 1, kOldList},
       {"# 44: missing semicolon\n    not joined yet", 3, "D:\\d.vhd 0 0:E:#44 missing semicolon\n"},
       {"analyze....\nc:\\p\\t.vhd line 12 # 1234: WARNING: no\n     driver \n    at all\n\n    stray\n", 2,
        "c:\\p\\t.vhd 12 0:W:#1234 WARNING: no driver at all\n"},
       {"analyze....\nieee.vhd line 1 # 1: foreign\n    file\ntop.vhd line 2 # 3:\n", 1, kOldList},
       {"analyze....\ntop.vhd line 2 # 3:  " + kLongText + "\n# 5: late\n2 Errors\n# 6: behind the summary\n",
        3, "D:\\w\\top.vhd 2 0:E:#3  " + kLongText + "\nD:\\d.vhd 0 0:E:#5 late\n"}});
}

TEST_F(LogTest, Asyl) {
  Expect([] { return ConvertAsylLog("log", "list"); },
         {{"E 12 text\nError L12\nE Lx\nE L\n", false, kOldList},
          {" E L12:C3 text \t\nW L1 " + kLongText, true, " E L12:C3 text\nW L1 " + kLongText + "\n"}});
}

// An error needs a file from an earlier COMPILING line and a line number of its own. A bare
// COMPILING keeps the last name, so ERROR 7 still goes to top.vhd, while ERROR: 8 has no line
// number and is dropped.
TEST_F(LogTest, Actmap) {
  Expect(
      [] { return ConvertActmapLog("log", "list"); },
      {{"ERROR: VHP_105: line 12: of no file\n", false, ""},
       {"COMPILING top.vhd\nERROR: VHP_105: line 12: " + kLongText + "\nCOMPILING\nERROR 7 (line 3\nERROR: 8",
        true, "top.vhd 12 0:E105: " + kLongText + "\ntop.vhd 3 0:E7:\n"}});
}

TEST_F(LogTest, Galileo) {
  Expect([] { return ConvertGalileoLog("log", "list", "D:\\work"); },
         {{"\"open, line 1: x\n\"a\", 2: x\n\"a\", line\n\"line 1: a\"\n", false, ""},
          {"\"top.vhd\", line 12: " + kLongText + "\n\"C:\\b.vhd\", line 3:", true,
           "D:\\work\\top.vhd 12 0:E:" + kLongText + "\nC:\\b.vhd 3 0:E:\n"}});
}

TEST_F(LogTest, AbelListing) {
  Expect([] { return ConvertAbelLog("log", "c.abl", "list"); },
         {{"x Warning: odd\n12| no gap\nNote: x\n  3 | cut short\n", false, "old\nc.abl 0 0:W:odd\n"},
          {"Fatal Error 5\nSyntax Error: " + kLongText, true,
           "old\nc.abl 0 0:E:Fatal Error 5\nc.abl 0 0:E:" + kLongText + "\n"},
          {"   12 | q := ;\n\n         ^\nSyntax Error 9: bad\n    really\n0013 | r\nLogical Error 2: "
           "worse\n14 | s\nno colon\n",
           true, "old\nc.abl 12 3:E:Syntax Error 9: bad really\nc.abl 13 0:E:Logical Error 2: worse\n"}});
}

// Both files are handled in pieces, whose ends fall on every place of a message here.
TEST_F(LogTest, LongLogsAndLongLinesAreConvertedWhole) {
  Case metamor{"analyze....\n", 3, ""};
  Case abel{"", true, kOldList};
  // The changing lengths shift where each message ends: n = 12 gives 1 + 12 % 11 = 2 letters and
  // the entry "C:\a 12 0:E:#1 xx more". At n = 7 a single line has 100,000 letters.
  for (int n = 0; n < 20000; ++n) {
    const std::string text(n == 7 ? 100000 : 1 + n % 11, 'x');
    metamor.log += platform::Format("C:\\a line %d # 1: %s\n    more\n", n, text);
    metamor.list += platform::Format("C:\\a %d 0:E:#1 %s more\n", n, text);
    abel.log += platform::Format("%d | q\nE: %s\n more\n", n, text);
    abel.list += platform::Format("a %d 0:E:E: %s more\n", n, text);
  }
  const auto converts = [](const Case& wanted, const std::function<int()>& convert) {
    testing::WriteFile("log", Crlf(wanted.log));
    testing::WriteFile("list", Crlf(kOldList));
    return convert() == wanted.result && testing::ReadFile("list") == Crlf(wanted.list);
  };
  EXPECT_TRUE(converts(metamor, [] { return static_cast<int>(ConvertMetamorLog("log", "list", "")); }));
  EXPECT_TRUE(converts(abel, [] { return ConvertAbelLog("log", "a", "list"); }));
}

TEST_F(LogTest, AMissingLogLeavesTheListAlone) {
  testing::WriteFile("list", kOldList);
  EXPECT_EQ(ConvertMetamorLog("log", "list", "d.vhd"), ToolResult::kSuccess);
  // Each call has to return false for the next one to run, so a pass means that all four were
  // tried before the list is read.
  EXPECT_FALSE(ConvertAsylLog("log", "list") || ConvertActmapLog("log", "list") ||
               ConvertGalileoLog("log", "list", "") || ConvertAbelLog("log", "c.abl", "list"));
  EXPECT_EQ(testing::ReadFile("list"), kOldList);
}

}  // namespace
}  // namespace pexin::synthesis
