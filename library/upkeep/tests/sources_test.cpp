/*
 * Checks that the source files of an object follow it when it is copied or renamed, or when its
 * whole library is copied. Make stores an object, sets one attribute and writes the files into the
 * project directory; the tests then compare directory snapshots, the attribute and the log with
 * what is expected. The table drives SourceFamilyTest, while the tests on SourcesTest cover names
 * that point outside the project, missing or occupied files and read-shared libraries. Objects are
 * addressed by key, counted from 1 in the order they were made.
 */
#include <map>

#include "library/upkeep/tests/upkeep_fixture.h"

namespace pexin::library {
namespace {

using namespace pexin::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Files = std::map<std::string, std::string>;

std::string Options(const std::string& file) { return "[general]\r\n$file=" + file + "\r\n$def=VHDL\r\n"; }

// MEMFILE names rom without an extension, and the file that travels with the module is rom.mem.
const std::string kModule = "attributes\nMEMFILE = rom\npins\n";

// An object and the files of its project, and what becomes of them under the name NEW.
struct Case {
  const char* title;
  const char* object;
  const char* attribute;
  const char* value;
  Files files;
  // What the project directory holds after the rename, with files that must stay untouched listed
  // too.
  Files renamed;
  Files copied;  // into another project
  // Defaults to the old value, so only the cases in which the attribute must change spell it out.
  // It has to stay behind value, which its initialiser reads.
  const char* new_value = value;
};

// The stem is matched without regard to case but as a whole: old.s02 becomes NEW.s02, while
// OLDER.S01 stays. A source named after the object takes the new name, also inside the options
// file, whereas SRC.VHD keeps its own. A rename rewrites the module's symbol line and a copy
// leaves it alone. With a full path, the rename leaves both OLD.VHD and the attribute as they are,
// yet the copy in another project is called NEW.VHD.
const Case kCases[] = {
    {"Schematic",
     "OLD",
     "$FILE",
     "OLD.VHD",
     {{"OLD.S01", "1"}, {"old.s02", "2"}, {"OLDER.S01", "3"}},
     {{"NEW.S01", "1"}, {"NEW.s02", "2"}, {"OLDER.S01", "3"}},
     {{"NEW.S01", "1"}, {"NEW.s02", "2"}}},
    {"StemIsNoWildcard",
     "O*",
     "X",
     "",
     {{"O*.S01", "1"}, {"OLD.S01", "2"}},
     {{"NEW.S01", "1"}, {"OLD.S01", "2"}},
     {{"NEW.S01", "1"}}},
    {"Module",
     "LONGMODULE",
     "DEF",
     "LogiBLOX",
     {{"LONGMODULE.MOD", " Symbol=LONGMODULE\r\nsymbols 2\r\n" + kModule},
      {"LONGMODULE.EDN", "e"},
      {"LONGMODULE.KLR", "k"},
      {"rom.mem", "m"}},
     {{"NEW.MOD", "symbol NEW\r\nsymbols 2\r\n" + kModule},
      {"NEW.EDN", "e"},
      {"NEW.KLR", "k"},
      {"rom.mem", "m"}},
     {{"NEW.MOD", " Symbol=LONGMODULE\r\nsymbols 2\r\n" + kModule},
      {"NEW.EDN", "e"},
      {"NEW.KLR", "k"},
      {"rom.mem", "m"}}},
    {"OwnSource",
     "OLD",
     "$FILE",
     "OLD.VHD",
     {{"OLD.VHD", "v"}, {"OLD.opt", Options("OLD.VHD")}, {"OLD.LOG", "l"}},
     {{"NEW.VHD", "v"}, {"NEW.opt", Options("NEW.VHD")}, {"NEW.LOG", "l"}},
     {{"NEW.VHD", "v"}, {"NEW.opt", Options("NEW.VHD")}, {"NEW.LOG", "l"}},
     "NEW.VHD"},
    {"ForeignSource",
     "OLD",
     "$FILE",
     "SRC.VHD",
     {{"SRC.VHD", "v"}, {"OLD.LOG", "l"}},
     {{"SRC.VHD", "v"}, {"NEW.LOG", "l"}},
     {{"SRC.VHD", "v"}, {"NEW.LOG", "l"}}},
    {"SourceInOptions",
     "OLD",
     "$FILE",
     "OLD.opt",
     {{"OLD.ABL", "a"}, {"OLD.opt", Options("old.ABL")}},
     {{"NEW.ABL", "a"}, {"NEW.opt", Options("NEW.ABL")}},
     {{"NEW.ABL", "a"}, {"NEW.opt", Options("NEW.ABL")}},
     "NEW.opt"},
    {"FullPath",
     "OLD",
     "$FILE",
     R"(C:\PEXIN\PROJECTS\DEMO\OLD.VHD)",
     {{"OLD.VHD", "v"}, {"OLD.LOG", "l"}},
     {{"OLD.VHD", "v"}, {"NEW.LOG", "l"}},
     {{"NEW.VHD", "v"}, {"NEW.LOG", "l"}}},
};

class SourcesTest : public UpkeepFixture {
 protected:
  void Make(const char* object, const char* attribute, const char* value, const Files& files) {
    ASSERT_EQ(PutSymbol({object}), kLmOk);
    // Success is 1 here, unlike the kLmOk of the other calls.
    ASSERT_EQ(LM_SET_OBJECT_PARAMETER(library_, object, attribute, value), 1);
    for (const auto& [name, contents] : files) WriteFile(kProjectDirectory + name, contents);
  }

  // The status is ignored: the buffer starts zeroed, so a call that writes nothing reads as an
  // empty value.
  static std::string Value(int16_t library_id, const char* object, const char* attribute) {
    char value[kLmParameterSize] = {};
    LM_GET_OBJECT_PARAMETER(library_id, object, attribute, value);
    return value;
  }
};

class SourceFamilyTest : public SourcesTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SourceFamilyTest, FilesFollowCopiesAndARename) {
  const Case& c = GetParam();
  Make(c.object, c.attribute, c.value, c.files);
  // The copies come before the rename, which moves the files away from the names they are copied
  // from.
  ASSERT_EQ(LM_COPY_OBJECT(library_, other_, 1, "NEW"), kLmOk);
  EXPECT_EQ(Snapshot(kOtherProject), c.copied);
  EXPECT_EQ(Value(other_, "NEW", c.attribute), c.new_value);

  // Into another library of the same project, each file is its own copy.
  ASSERT_EQ(LM_COPY_OBJECT(library_, CreateLibrary(R"(C:\PEXIN\PROJECTS\DEMO\LIB2\NEAR)"), 1, nullptr),
            kLmOk);
  // The copy keeps its name and its project, so no file may be added.
  EXPECT_EQ(Snapshot(kProjectDirectory).size(), c.files.size());

  ASSERT_EQ(LM_RENAME_OBJ(library_, 1, "NEW"), kLmOk);
  EXPECT_EQ(Snapshot(kProjectDirectory), c.renamed);
  EXPECT_EQ(Value(library_, "NEW", c.attribute), c.new_value);
  EXPECT_THAT(log_.Texts(), IsEmpty());
}

TEST_P(SourceFamilyTest, ACopyWithinTheProjectLeavesTheFilesAsTheyAre) {
  const Case& c = GetParam();
  Make(c.object, c.attribute, c.value, c.files);
  ASSERT_EQ(LM_COPY_OBJECT(library_, library_, 1, "NEW"), kLmOk);
  Files both = c.files;
  // Names already present are not inserted again, so a source that both objects use is expected
  // once: ForeignSource ends with SRC.VHD, OLD.LOG and NEW.LOG.
  both.insert(c.copied.begin(), c.copied.end());
  EXPECT_EQ(Snapshot(kProjectDirectory), both);
  EXPECT_EQ(Value(library_, c.object, c.attribute), c.value);
}

INSTANTIATE_TEST_SUITE_P(Sources, SourceFamilyTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return test.param.title; });

// Each object tries another way out: through its attribute, its options file, its module's
// MEMFILE, its own name, and for key 5 the new name. The calls still succeed; it is the files
// outside that must be neither copied nor moved.
TEST_F(SourcesTest, NamesCannotReachOutsideTheProject) {
  const Files outside = {{"A.VHD", "a"}, {"B.VHD", "b"}, {"C.mem", "c"}, {"D.S01", "d"}};
  for (const auto& [name, contents] : outside) WriteFile("C:\\PEXIN\\PROJECTS\\" + name, contents);
  // Taken before Make writes into the project below, which is no trouble because a snapshot holds
  // just the files directly in its directory.
  const Files before = Snapshot("C:\\PEXIN\\PROJECTS\\");
  Make("A", "$FILE", "..\\A.VHD", {});
  Make("B", "$FILE", "B.opt", {{"B.opt", Options("../B.VHD")}});
  Make("C", "DEF", "LOGIBLOX", {{"C.MOD", "attributes\nMEMFILE ..\\C.mem\n"}});
  Make("..\\D", "X", "", {});
  Make("E", "X", "", {{"E.S01", "e"}});

  for (int32_t key = 1; key <= 5; ++key) {
    const std::string name = (key == 5 ? "..\\N" : "N") + std::to_string(key);
    EXPECT_EQ(LM_COPY_OBJECT(library_, other_, key, name.c_str()), kLmOk);
    EXPECT_EQ(LM_RENAME_OBJ(library_, key, name.c_str()), kLmOk);
  }
  EXPECT_EQ(Snapshot("C:\\PEXIN\\PROJECTS\\"), before);
  // The other project is D:\OTHER\, so a copy named ..\N5 would have put its file here.
  EXPECT_THAT(Snapshot("D:\\"), IsEmpty());
  // The options and module files lie inside the project and are copied, though the sources they
  // name are not.
  EXPECT_THAT(platform::ListFiles(kOtherProject), ElementsAre("N2.opt", "N3.MOD"));
  EXPECT_EQ(Value(library_, "N1", "$FILE"), "..\\A.VHD");
}

// The object gets its new name even though its source cannot: the occupied file stays, the
// attribute goes on naming OLD.VHD, and message 17 is logged.
TEST_F(SourcesTest, ARenameOverwritesNoSourceAndReportsMissingOnes) {
  const Files files = {{"OLD.VHD", "old"}, {"NEW.VHD", "someone else's"}};
  Make("OLD", "$FILE", "OLD.VHD", files);
  ASSERT_EQ(LM_RENAME_OBJ(library_, 1, "NEW"), kLmOk);
  EXPECT_EQ(Snapshot(kProjectDirectory), files);
  EXPECT_EQ(Value(library_, "NEW", "$FILE"), "OLD.VHD");
  EXPECT_THAT(log_.Numbers(), ElementsAre(17));

  Make("GONE", "$FILE", "GONE.VHD", {});
  log_.Clear();
  ASSERT_EQ(LM_COPY_OBJECT(library_, other_, 2, nullptr), kLmOk);
  EXPECT_THAT(log_.Texts(), ElementsAre(R"(Cannot find C:\PEXIN\PROJECTS\DEMO\GONE.VHD source file)"));
}

TEST_F(SourcesTest, ALibraryTakesItsSourcesAlongUnlessItIsReadShared) {
  Make("SHEET", "X", "", {{"SHEET.S01", "s"}});
  Make("HDL", "$FILE", "HDL.opt", {{"HDL.opt", Options("SRC.VHD")}, {"SRC.VHD", "v"}});
  ASSERT_EQ(PutSymbol({"BARE"}), kLmOk);
  for (const char* directory : {"D:\\COPY\\LIB", "D:\\SHARED\\LIB"}) platform::MakeDirectories(directory);
  ASSERT_EQ(LM_COPY_LIB(library_, "D:\\COPY\\LIB"), kLmOk);
  EXPECT_EQ(Snapshot("D:\\COPY\\"), Snapshot(kProjectDirectory));

  log_.Clear();
  // A library in the root has no directory above it to take the sources. The log lists the objects
  // by name, not in the order they were made, and leaves out BARE, which has none.
  ASSERT_EQ(LM_COPY_LIB(library_, "D:\\"), kLmOk);
  EXPECT_THAT(
      log_.Texts(),
      ElementsAre("The following library objects have been deprived of source files:", "HDL", "SHEET"));

  // From here on neither a library copy nor an object copy may bring files along.
  ASSERT_EQ(LM_CHANGE_ACS_MODE(library_, kLmReadShared, nullptr), kLmOk);
  ASSERT_EQ(LM_COPY_LIB(library_, "D:\\SHARED\\LIB"), kLmOk);
  ASSERT_EQ(LM_COPY_OBJECT(library_, other_, 1, nullptr), kLmOk);
  EXPECT_THAT(Snapshot("D:\\SHARED\\"), IsEmpty());
  EXPECT_THAT(Snapshot(kOtherProject), IsEmpty());
}

}  // namespace
}  // namespace pexin::library
