/*
 * Checks the calls that read, write and check a project's description, a text file of `[group]`
 * headings with `key=value` lines. The fixture writes a small description before a test starts,
 * and a test replaces it with `Describe`, calls an export, and then compares the answer with what
 * the file holds. The file is the shared state, so within a test the order of calls matters: a
 * check or a clear changes what later lines find. Results are often read back through the
 * platform's own reader, which keeps a writer from being confirmed by its matching export.
 */
#include <functional>

#include "platform/ini.h"
#include "platform/path.h"
#include "project/tests/output.h"
#include "testing/fixture.h"

namespace pexin::project {
namespace {

using platform::IniEntry;
using ::testing::ElementsAre;
using testing::kProjectFile;
using testing::WriteFile;

constexpr char kOtherFile[] = "D:\\other.cnf";

class Description : public testing::Fixture {
 protected:
  // The directory must exist before an integrity check runs, because a check without it answers 0
  // and leaves the lists as they are.
  Description() {
    testing::LayOutProject();
    platform::MakeDirectories("C:\\P\\Demo");
    Describe("");
  }

  // The text continues group `project`.
  static void Describe(const std::string& text) {
    // Since the text lands right after `name=demo`, a line such as `netlist=top` belongs to
    // `[project]` until the text opens a group of its own. Each call replaces the whole file.
    WriteFile(kProjectFile, "[project]\ndirectory=C:\\P\\Demo\nname=demo\n" + text);
  }

  static std::vector<std::string> Keys(std::string_view section, const char* file = kProjectFile) {
    return platform::ReadIniKeys(file, section);
  }

  static void Check(int16_t kind) {
    // Starting at -1 shows that the call itself stores the 0; an error left untouched would fail
    // the test.
    int16_t error = -1;
    EXPECT_EQ(PCM_CHECK_PROJECT_INTEGRITY(nullptr, kind, 0, 0, &error), 1);
    EXPECT_EQ(error, 0);
  }
};

TEST_F(Description, TextsAreCutToFitAndAnEmptyOneIsNotAMissingOne) {
  // With room for four bytes, `abcdef` becomes `abc` and its terminator, and the size changes from
  // the room offered, 4, to the length stored, 3. A missing key empties the text but keeps type 9
  // and size 4, while the unknown request 5 leaves even the `###` in place.
  Describe("[s]\nlong=abcdef\nempty=\n");
  const struct {
    const char* key;
    int16_t asked, found, type, size;
    const char* text;
  } cases[] = {
      {"long", kParamString, 1, kParamString, 3, "abc"},
      {"long", kParamEmpty, 1, kParamString, 3, "abc"},
      {"empty", kParamString, 1, kParamString, 0, ""},
      {"empty", kParamEmpty, 1, kParamEmpty, 0, ""},
      {"missing", kParamString, 0, 9, 4, ""},
      {"long", 5, 0, 9, 4, "###"},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.key + std::to_string(one.asked));
    char text[] = "###";
    CONFIG_PARAM_REC record{.type = 9, .text = text, .size = sizeof text};
    // The group is asked for as `S` but written as `[s]`, so the lookup has to ignore case.
    EXPECT_EQ(PCM_GET_CONFIG_PARAM("S", one.key, &record, one.asked), one.found);
    EXPECT_EQ(record.type, one.type);
    EXPECT_EQ(record.size, one.size);
    EXPECT_STREQ(text, one.text);
  }
}

TEST_F(Description, IntegersStopAtTheFirstOtherCharacter) {
  Describe("[s]\na=-12abc\nb=abc\nc=xyz\n");
  // `-12abc` gives -12. `abc` counts as found with value 0, whereas `xyz` answers 0 just like the
  // missing key `d`. The preset 99 shows that the value is set to 0 even when the answer is 0.
  for (const auto& [key, found, value] : {std::tuple{"a", 1, -12}, {"b", 1, 0}, {"c", 0, 0}, {"d", 0, 0}}) {
    CONFIG_PARAM_REC record{.value = 99};
    EXPECT_EQ(GET_CONFIG_PARAM("s", key, &record, kParamInteger, kProjectFile), found) << key;
    EXPECT_EQ(record.value, value) << key;
  }
}

TEST_F(Description, WritesFollowTheRecordsTypeAndNeverAddLines) {
  char text[] = "text";
  const auto add = [](const char* key, const CONFIG_PARAM_REC& record) {
    return PCM_ADD_CONFIG_PARAM("set signal", key, &record);
  };
  EXPECT_EQ(add("a", {.type = kParamString, .text = text}), 1);
  // -70000 does not fit in 16 bits, so it would come back changed if the value were narrowed on
  // its way to the file.
  EXPECT_EQ(add("b", {.type = kParamInteger, .value = -70000}), 1);
  EXPECT_EQ(add("c", {.type = kParamEmpty, .text = text}), 1);
  EXPECT_EQ(add("d", {.type = 5, .text = text}), 0);
  EXPECT_EQ(add("e\nf", {.type = kParamEmpty}), 0);
  // Written as it stands, this value would add a second entry, `h=2`. The line break in the key
  // `e\nf` above is refused for the same reason.
  EXPECT_EQ(PUT_PARAM(kGroupSetSignal, "g", "1\r\nh=2", 0, nullptr), 0);
  EXPECT_EQ(PUT_PARAM(kGroupSetSignal, "i", "gone", 0, nullptr), 1);
  // A null value deletes the entry, which is why `i` is absent from the list below; an empty text
  // would have kept the key.
  EXPECT_EQ(PUT_PARAM(kGroupSetSignal, "i", nullptr, 0, nullptr), 1);
  EXPECT_THAT(platform::LoadIni(kProjectFile)->Entries("set signal"),
              ElementsAre(IniEntry{"a", "text"}, IniEntry{"b", "-70000"}, IniEntry{"c", ""}));
}

// Key lists end at an empty name, so such a key would hide every key after it.
TEST_F(Description, AKeyWithoutANameIsRefusedByEveryWriter) {
  char text[] = "D:\\X\\";
  const CONFIG_STRING_REC string{.text = text};
  const std::function<int16_t(const char*)> writers[] = {
      [](const char* key) { return PUT_PARAM(kGroupSheets, key, "", 0, nullptr); },
      [&](const char* key) { return WRITE_CONFIG_STRING("sheets", key, &string, kProjectFile); },
      [](const char* key) {
        const CONFIG_PARAM_REC empty{.type = kParamEmpty};
        return PCM_ADD_CONFIG_PARAM("sheets", key, &empty);
      },
      [](const char* key) { return WRITE_CONFIG_INT("sheets", key, 1, kProjectFile); },
  };
  // The description is written anew for each writer, so the `b` expected at the end must come from
  // the writer under test and not from the one before it.
  for (const auto& write : writers) {
    Describe("[sheets]\na=\n");
    EXPECT_EQ(write(""), 0);
    EXPECT_EQ(write(" "), 0);
    EXPECT_EQ(write("b"), 1);
    EXPECT_THAT(Keys("sheets"), ElementsAre("a", "b"));
  }

  // Both files are missing.
  char keys[16];
  EXPECT_EQ(PCM_COUNT_PARAMS("sheets", keys, sizeof keys), 2);
  // Kind 2 covers the sheets. As neither sheet has a file, the check empties the group that the
  // last writer left holding `a` and `b`.
  Check(2);
  EXPECT_THAT(Keys("sheets"), ElementsAre());
  Describe("[sheets]\na=\nb=\n");
  EXPECT_EQ(PCM_CLEAR_GROUP(kGroupSheets), 1);
  EXPECT_THAT(Keys("sheets"), ElementsAre());

  const CONFIG_PARAM_REC work{.type = kParamEmpty};
  Describe("[libraries]\n1=D:\\LIB\n");
  // The refused entry must not count as a library: with `1` and the accepted `3` the number is 2.
  // The work library is 3, the one whose value is empty.
  EXPECT_EQ(PCM_ADD_CONFIG_PARAM("libraries", "", &work), 0);
  EXPECT_EQ(PCM_ADD_CONFIG_PARAM("libraries", "3", &work), 1);
  EXPECT_EQ(PCM_GET_LIBNO(), 2);
  EXPECT_EQ(PCM_GET_WORK_LIB_ID(), 3);

  // One that another program wrote can still be deleted.
  Describe("[sheets]\n=\n");
  EXPECT_EQ(DEL_CONFIG_PARAM("sheets", "", kProjectFile), 1);
  EXPECT_THAT(Keys("sheets"), ElementsAre());
}

TEST_F(Description, NumbersOutsideTheirTablesAreRefused) {
  // A netlist is present so that the 0 from the file name call below comes from the number and not
  // from a missing entry.
  Describe("netlist=top\n");
  char out[kPathSize];
  for (const int16_t bad : {-1, 34}) {
    int16_t error = -1;
    EXPECT_EQ(GET_PARAM(bad, "name", out, sizeof out, nullptr), 0);
    EXPECT_EQ(PUT_PROJECT_PARAM(bad, "x", 1, nullptr), 0);
    EXPECT_EQ(PCM_CLEAR_GROUP(bad), 0);
    EXPECT_EQ(COPY_GROUP(bad, kOtherFile, kProjectFile), 0);
    EXPECT_EQ(GET_FROM_PROJECT_GROUP_FILENAME(out, kKeyNetlist, bad, nullptr), 0);
    // Here a number outside the table is no failure: there is nothing to check, so the answer is 1
    // and the error is set to 0.
    EXPECT_EQ(CHECK_RESOURCES(nullptr, bad, ".sch", &error), 1);
    EXPECT_EQ(error, 0);
  }
}

TEST_F(Description, AKeyListFitsExactlyTheSizeThatWasAnnounced) {
  Describe("[s]\na=1\nbb=\n[empty]\n");
  // `a` and `bb` with their terminators take 5 bytes, and the announced size is 8. The spare bytes
  // are filled with zeros, the first of which is the empty name that ends the list. One byte less
  // gives -1 instead of a shortened list.
  ASSERT_EQ(PCM_GET_BUFFER_SIZE_4_PARAMS("s"), 8);
  std::string keys(8, '#');
  EXPECT_EQ(PCM_COUNT_PARAMS("s", keys.data(), 8), 2);
  EXPECT_EQ(keys, std::string("a\0bb\0\0\0\0", 8));
  EXPECT_EQ(PCM_COUNT_PARAMS("s", keys.data(), 7), -1);
  // A group without keys also answers -1 when listed, although its announced size is 0.
  EXPECT_EQ(PCM_COUNT_PARAMS("empty", keys.data(), 8), -1);
  EXPECT_EQ(PCM_GET_BUFFER_SIZE_4_PARAMS("empty"), 0);
  EXPECT_EQ(GET_BUFFER_SIZE_4_PARAMS("s", kOtherFile), 0);
}

TEST_F(Description, LibrariesAreCountedAndOrdered) {
  std::array<int16_t, 4> ids{9, 9, 9, 9};
  // Without a `lib_order` entry, room for one id gives -1 and room for none gives 0.
  EXPECT_EQ(GET_LIB_ORDER(ids.data(), 1, nullptr), -1);
  EXPECT_EQ(GET_LIB_ORDER(ids.data(), 0, nullptr), 0);
  EXPECT_EQ(PCM_GET_WORK_LIB_ID(), 0);

  Describe("lib_order=3  1\n[libraries]\n1=D:\\LIB\n3=\n4=\n");
  EXPECT_EQ(PCM_GET_LIBNO(), 3);
  // Libraries 3 and 4 both have an empty value; the first of them is taken as the work library.
  EXPECT_EQ(PCM_GET_WORK_LIB_ID(), 3);
  EXPECT_EQ(GET_LIB_ORDER(ids.data(), 4, nullptr), 4);
  // The two ids are followed by a 0 that ends them, and the last element keeps its 9. The answer
  // is nevertheless 4, the room offered, so a caller has to look for the 0 to know how many ids
  // there are.
  EXPECT_THAT(ids, ElementsAre(3, 1, 0, 9));

  Describe("lib_order=10001 10002 10003 10004 10005\n");
  EXPECT_EQ(GET_LIB_ORDER(ids.data(), 4, nullptr), 4);
  // Five ids are cut to the four that fit, and then no 0 ends the list.
  EXPECT_THAT(ids, ElementsAre(10001, 10002, 10003, 10004));
}

TEST_F(Description, TheNetlistLiesBelowTheProjectUnlessItHasDriveAndDirectory) {
  // The extension `.klb` is added where the last component has none, so the dot in `v1.0` does not
  // count. At the limit, the 10 characters of `C:\P\Demo\`, 113 of the name and 4 of the extension
  // make 127, which fits with a terminator; 114 would make 128, and nothing is returned.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"top", "C:\\P\\Demo\\top.klb"},
      {"sub\\top.edf", "C:\\P\\Demo\\sub\\top.edf"},
      {"..\\top", "C:\\P\\Demo\\..\\top.klb"},
      {"D:\\NETS\\TOP.EDF", "D:\\NETS\\TOP.EDF"},
      {"D:\\v1.0\\top", "D:\\v1.0\\top.klb"},
      {"", std::nullopt},
      {std::string(113, 'n'), "C:\\P\\Demo\\" + std::string(113, 'n') + ".klb"},
      {std::string(114, 'n'), std::nullopt},
  };
  for (const auto& [value, expected] : cases) {
    Describe("netlist=" + value + "\n");
    EXPECT_EQ(Output(PCM_GET_NETLIST_FILENAME), expected);
  }
}

TEST_F(Description, NamesDeriveFromTheProjectDirectoryWhileTheyFit) {
  const auto work_library = [](char* out) { return GET_WORK_LIB_NAME(kProjectFile, out); };
  const auto sheet = [](char* out) { return PCM_GET_FULL_FILENAME("sheets", "top", ".sch", out); };
  Describe("contents=all\n[sheets]\ntop=\n");
  EXPECT_EQ(Output(work_library), "C:\\P\\Demo\\lib\\demo");
  EXPECT_EQ(Output(sheet), "C:\\P\\Demo\\top.sch");
  EXPECT_EQ(Output(PCM_GET_CONTENTS_FILENAME), "C:\\P\\Demo\\all.prj");

  PUT_PROJECT_PARAM(kKeyName, "a_rather_long_name", 0, nullptr);
  // A name that is too long is cut to 12 characters, whereas the overlong directory below makes
  // the calls answer 0.
  EXPECT_EQ(Output(PCM_GET_PROJECT_NAME), "a_rather_lon");
  PUT_PROJECT_PARAM(kKeyDirectory, std::string(127, 'd').c_str(), 0, nullptr);
  EXPECT_EQ(Output(PCM_GET_PROJECT_DIR), std::nullopt);
  EXPECT_EQ(Output(work_library), std::nullopt);
  EXPECT_EQ(Output(sheet), std::nullopt);
}

TEST_F(Description, GroupsAreCopiedAndCleared) {
  Describe("[sim_config]\nOwn=1\nUpper Bound=\n[sim_macros]\nm=\n");
  EXPECT_EQ(PCM_COPY_CONFIG_GROUP(kGroupSimMacros, kOtherFile, kProjectFile), 0);
  // The description has no `sc_config` group, and this call answers 0 for it. `COPY_GROUP` answers
  // 1 for the equally absent sheets, yet creates no target file.
  EXPECT_EQ(PCM_COPY_CONFIG_GROUP(kGroupScConfig, kOtherFile, kProjectFile), 0);
  EXPECT_EQ(COPY_GROUP(kGroupSheets, kOtherFile, kProjectFile), 1);
  EXPECT_FALSE(platform::FileExists(kOtherFile));
  EXPECT_EQ(COPY_GROUP(kGroupSimConfig, "D:\\nowhere\\x.cnf", kProjectFile), 0);

  EXPECT_EQ(PCM_COPY_CONFIG_GROUP(kGroupSimConfig, kOtherFile, kProjectFile), 1);
  // `PCM_COPY_CONFIG_GROUP` leaves `Own` behind; the plain `COPY_GROUP` that follows brings it
  // over.
  EXPECT_THAT(Keys("sim_config", kOtherFile), ElementsAre("Upper Bound"));
  EXPECT_EQ(COPY_GROUP(kGroupSimConfig, kOtherFile, kProjectFile), 1);
  EXPECT_EQ(platform::ReadIni(kOtherFile, "sim_config", "Own"), "1");

  EXPECT_EQ(PCM_CLEAR_GROUP(kGroupSimConfig), 1);
  EXPECT_EQ(PCM_CLEAR_GROUP(kGroupSheets), 1);
  EXPECT_THAT(Keys("sim_config"), ElementsAre());
  EXPECT_THAT(Keys("sim_macros"), ElementsAre("m"));
}

TEST_F(Description, AddedFilesStayListedWhileTheyExist) {
  EXPECT_EQ(PCM_ADD_RESOURCE("sheets", "c:\\p\\demo\\a.sch"), 1);
  EXPECT_EQ(PCM_ADD_RESOURCE("sheets", "d:\\x\\b.sch"), 1);
  EXPECT_EQ(PCM_ADD_RESOURCE("sheets", "d:\\x\\"), 0);
  // A file in the project's directory is stored with an empty value, even though the path was
  // given in lower case. Another directory is stored in capitals. Neither file has to exist at
  // this point; the check below is what drops `b`.
  EXPECT_THAT(platform::LoadIni(kProjectFile)->Entries("sheets"),
              ElementsAre(IniEntry{"a", ""}, IniEntry{"b", "D:\\X\\"}));

  WriteFile("C:\\P\\Demo\\A.SCH", "");
  Check(2);
  EXPECT_THAT(Keys("sheets"), ElementsAre("a"));
}

TEST_F(Description, AFileIsAddedOnlyWhenItsFullNameFits) {
  const auto named = [](std::string_view directory, size_t length) {
    // The 4 stands for the length of `.sch`, so `length` is that of the complete path.
    return std::string(directory) + std::string(length - directory.size() - 4, 'n') + ".sch";
  };
  const struct {
    std::string path;
    std::optional<std::string> full_name;
  } cases[] = {
      {named("D:\\X\\", 127), named("D:\\X\\", 127)},
      {named("D:\\X\\", 128), std::nullopt},
      {named("C:\\P\\Demo\\", 127), named("C:\\P\\Demo\\", 127)},
      {named("C:\\P\\Demo\\", 128), std::nullopt},
      // The bare name's empty directory is stored as "\".
      {named("", 126), "\\" + named("", 126)},
      {named("", 127), std::nullopt},
  };
  for (const auto& [path, full_name] : cases) {
    SCOPED_TRACE(path.size());
    Describe("");
    EXPECT_EQ(PCM_ADD_RESOURCE("sheets", path.c_str()), full_name.has_value());
    // The entry is stored under the name without its extension, so the same key must lead back to
    // the full path.
    const std::string key(platform::SplitPath(path).stem);
    EXPECT_EQ(Output([&](char* out) { return PCM_GET_FULL_FILENAME("sheets", key.c_str(), ".sch", out); }),
              full_name);
    EXPECT_EQ(Keys("sheets").size(), full_name ? 1u : 0u);
  }
}

TEST_F(Description, KeysThatArePathsOrHoldDotsAreTestedAsTheirFiles) {
  // `D:\x\b` is tested with `.sch` added and `D:\x\b.sch` as it stands. In `b.v2` the part after
  // the dot is not taken for the extension, so the file looked for is `D:\x\b.v2.sch`.
  Describe("[sheets]\nD:\\x\\b=\nD:\\x\\b.sch=\nD:\\x\\gone.sch=\nb.v2=D:\\x\n");
  WriteFile("D:\\x\\b.sch", "");
  WriteFile("D:\\x\\b.v2.sch", "");
  Check(2);
  EXPECT_THAT(Keys("sheets"), ElementsAre("D:\\x\\b", "D:\\x\\b.sch", "b.v2"));
}

TEST_F(Description, EachKindOfCheckCoversItsOwnGroups) {
  // None of the three keys has a file, so a check removes those it covers and the letters left
  // name the groups it skipped. Kind 1 removes `t`, kind 2 `s`, kinds 6 and 9 `v`; 3 and 5 touch
  // none of these groups, while 0 and 10 empty all three.
  const std::pair<int16_t, std::string> cases[] = {{1, "sv"}, {2, "tv"}, {3, "tsv"}, {5, "tsv"},
                                                   {6, "ts"}, {9, "ts"}, {0, ""},    {10, ""}};
  for (const auto& [kind, left] : cases) {
    Describe("[timings]\nt=\n[sc_macros]\ns=\n[vhdl_sources]\nv=\n");
    Check(kind);
    std::string keys;
    for (const char* group : {"timings", "sc_macros", "vhdl_sources"}) {
      for (const std::string& key : Keys(group)) keys += key;
    }
    EXPECT_EQ(keys, left) << kind;
  }
}

TEST_F(Description, WithoutItsDirectoryAProjectIsLeftAlone) {
  Describe("[sheets]\ntop=\n");
  platform::RemoveDirectory("C:\\P\\Demo");
  int16_t error = 0;
  EXPECT_EQ(PCM_CHECK_PROJECT_INTEGRITY(nullptr, 0, 0, 0, &error), 0);
  EXPECT_EQ(error, 30);
  // `top` has no file either, but the check stops with error 30 before it would drop the entry.
  // Otherwise an unreachable directory would cost the project its lists.
  EXPECT_THAT(Keys("sheets"), ElementsAre("top"));
}

TEST_F(Description, TheWorkFileMustBeOneOfTheSources) {
  WriteFile("C:\\P\\Demo\\top.hdl", "");
  WriteFile("C:\\P\\Demo\\x.abc", "");
  // Directory and case are ignored, so `D:\TOP.HDL` matches the source `top`. `OTHER.HDL` is
  // listed but has no file, and `TOP.SCR` is not among the `scr` sources. An unknown extension is
  // left alone unless a type entry is given; the last two cases add one through the line break in
  // their text.
  const std::pair<std::string, bool> cases[] = {
      {"D:\\TOP.HDL", true},
      {"OTHER.HDL", false},
      {"TOP.SCR", false},
      {"unknown.kind", true},
      {"X.ABC\nvds_work_file_type=1", true},
      {"X.ABC\nvds_work_file_type=2", false},
  };
  for (const auto& [work_file, stays] : cases) {
    Describe("[vhdl_sources]\ntop=\nother=\n[scr_sources]\nx.abc=\n[vds_config]\nvds_work_file=" + work_file +
             "\n");
    Check(7);
    EXPECT_EQ(platform::ReadIni(kProjectFile, "vds_config", "vds_work_file").has_value(), stays) << work_file;
  }
}

}  // namespace
}  // namespace pexin::project
