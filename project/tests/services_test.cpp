/*
 * Checks the smaller exports around a project: path texts, command lines, header records, file
 * services, directory labels, a drawn box and failed assertions. The path tests work on plain
 * buffers, while most others use the fixture's file system and windows. Some calls depend on the
 * environment variable `PEXIN_PLATFORM`, which selects between two ways of serving files, so tests
 * set it before the calls concerned.
 */
#include <cstring>

#include "platform/path.h"
#include "platform/system.h"
#include "project/tests/output.h"
#include "project/tests/pixel_canvas.h"
#include "shared/blobkeep.h"
#include "testing/fixture.h"

namespace pexin::project {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::ExitedWithCode;
using ::testing::IsNull;
using testing::ReadFile;
using ::testing::StrEq;
using testing::WriteFile;

TEST(PathTexts, OnlyTheLastComponentHasAnExtension) {
  const struct {
    // A lone dot at the end counts as an extension, so `a.` gains nothing and loses its dot. In
    // `.a` the whole name is the extension, whereas `.` has none to delete and still gains none.
    const char *name, *with, *without;
  } cases[] = {{"a.b\\c", "a.b\\c.new", "a.b\\c"},
               {"a.b.c", "a.b.c", "a.b"},
               {"a.", "a.", "a"},
               {".a", ".a", ""},
               {".", ".", "."},
               {"C:", "C:.new", "C:"}};
  for (const auto& one : cases) {
    char name[16];
    ADD_EXTENSION(std::strcpy(name, one.name), ".new");
    EXPECT_STREQ(name, one.with);
    // The answer tells whether the text changed.
    EXPECT_EQ(DEL_EXT(std::strcpy(name, one.name)), std::strcmp(one.name, one.without) != 0);
    EXPECT_STREQ(name, one.without);
  }
}

TEST(PathTexts, SplitAndCompose) {
  char drive[3], directory[16], extension[8], path[32];
  // The null skips the name. The directory comes out as `\a.b/`, and its closing slash is enough
  // for `MAKE_PATH`, which adds no backslash after it.
  SPLIT_PATH("c:\\a.b/name.x.y", drive, directory, nullptr, extension);
  MAKE_PATH(path, drive, directory, "other", extension);
  EXPECT_STREQ(path, "c:\\a.b/other.y");
  // Missing separators are filled in: the colon after `D`, the backslash after `dir` and the dot
  // before `ext`.
  MAKE_PATH(path, "D", "dir", nullptr, "ext");
  EXPECT_STREQ(path, "D:dir\\.ext");
}

TEST(PathTexts, ABackslashIsAddedOnlyWhereNoneEnds) {
  const struct {
    const char *path, *with;
  } cases[] = {{"", "\\"}, {"C:\\a", "C:\\a\\"}, {"C:\\a\\", "C:\\a\\"}, {"a/", "a/\\"}};
  for (const auto& one : cases) {
    char path[16];
    ADD_BACKSLASH(std::strcpy(path, one.path));
    EXPECT_STREQ(path, one.with);
  }
  ADD_BACKSLASH(nullptr);
}

using Services = testing::Fixture;

TEST_F(Services, CommandLinesSplitAtBlanksOnly) {
  std::array<char*, 3> argv{};
  // The count goes in as the room in `argv` and comes back as the number of arguments, the
  // program's own path included.
  int16_t count = 3;
  ASSERT_EQ(PARSE_CMD_LINE(0, "  a\tb   c ", &count, argv.data()), 1);
  EXPECT_EQ(count, 3);
  EXPECT_THAT(argv, ElementsAre(EndsWith("\\project_test"), StrEq("a\tb"), StrEq("c")));
  FREE_CMD_LINE(count, argv.data());
  EXPECT_THAT(argv, ::testing::Each(IsNull()));

  // With the program's path this line needs four entries, one more than there is room for.
  EXPECT_EQ(PARSE_CMD_LINE(0, "one too many", &count, argv.data()), 0);
  EXPECT_EQ(count, 0);

  count = 3;
  EXPECT_EQ(PARSE_CMD_LINE(0, "", &count, argv.data()), 1);
  // An empty line reports 0 arguments, yet the first entry holds the program's path. It therefore
  // has to be released with a count of 1 instead of the one returned.
  EXPECT_EQ(count, 0);
  EXPECT_THAT(argv, ElementsAre(EndsWith("\\project_test"), IsNull(), IsNull()));
  FREE_CMD_LINE(1, argv.data());
}

TEST_F(Services, AHeaderRecordHoldsTheValuesAndTheLocalTime) {
  const auto stamp = [] {
    const platform::LocalTime now = platform::ToLocalTime(platform::NowSeconds());
    const int fields[] = {now.day, now.month - 1, now.year % 100, 0, now.hour, now.minute, 0, 0};
    return std::string(std::begin(fields), std::end(fields));
  };
  const int16_t file = BLOBKEEP_OPEN("C:\\f.bin", blobkeep::kShareExclusive, blobkeep::kCreateNew, 0);
  const std::string before = stamp();
  EXPECT_EQ(PCM_SET_MET(file, 1, 0, 0, 0), 1);
  EXPECT_EQ(PCM_SET_MET(file, 0x0100, 0x0201, -2, 0x07060504), 1);
  const std::string stored = ReadFile("C:\\f.bin");
  // The first value is stored as one byte, so 0x0100 leaves 0. The others follow with the low byte
  // first: 0x0201 as 1 2, -2 as FE FF, and the last in four bytes. With the 8 bytes of time the
  // record has 17, and the second call has replaced the first record.
  EXPECT_EQ(stored.substr(0, 9), std::string("\0\1\2\xFE\xFF\4\5\6\7", 9));
  // The minute may change between the two stamps, so either of them is accepted.
  EXPECT_THAT(stored.substr(9), ::testing::AnyOf(before, stamp()));

  MET_RECORD record{};
  EXPECT_EQ(PCM_GET_MET(file, &record, 0), 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record), sizeof record), stored);
  BLOBKEEP_CLOSE(file);
  EXPECT_EQ(PCM_SET_MET(file, 0, 0, 0, 0), 0);
}

TEST_F(Services, AFileWithoutAWholeHeaderRecordLeavesTheCallersAlone) {
  for (const auto& [contents, answer] :
       {std::pair{std::string("M"), 1}, {"", 0}, {std::string(16, '\0'), 0}}) {
    WriteFile("C:\\f.bin", contents);
    const int16_t file = BLOBKEEP_OPEN("C:\\f.bin", blobkeep::kShareExclusive, blobkeep::kOpenExisting, 0);
    MET_RECORD record{.day = 99};
    EXPECT_EQ(PCM_GET_MET(file, &record, 0), answer);
    EXPECT_EQ(+record.day, 99);
    BLOBKEEP_CLOSE(file);
  }
}

TEST_F(Services, FilesAreCreatedAndCopiedAlikeWithAndWithout32BitServices) {
  for (const char* kind : {"modern", "win16"}) {
    SCOPED_TRACE(kind);
    platform::SetEnvironmentVariable("PEXIN_PLATFORM", kind);
    // Written again in each round, because the last `CREATEFILE32` empties `a` and the copy
    // replaces `b`.
    WriteFile("C:\\a", "a");
    WriteFile("C:\\b", "b");
    EXPECT_EQ(CREATEFILE32("C:\\a", 1), 0);
    EXPECT_EQ(CREATEFILE32("C:\\nowhere\\a", 0), 0);
    // `C:\B` is the existing `C:\b` in another case, so the 1 that forbids overwriting makes the
    // copy fail.
    EXPECT_EQ(COPYFILE32("C:\\a", "C:\\B", 1), 0);
    EXPECT_EQ(ReadFile("C:\\b"), "b");
    EXPECT_EQ(COPYFILE32("C:\\a", "C:\\b", 0), 1);
    EXPECT_EQ(CREATEFILE32("C:\\a", 0), 1);
    EXPECT_EQ(ReadFile("C:\\a") + "|" + ReadFile("C:\\b"), "|a");
  }
}

TEST_F(Services, Only32BitServicesLookNamesUp) {
  WriteFile("C:\\dir\\Long Name.mod", "");
  char name[32];
  // The size is cut to its low 16 bits, leaving 5: `Long` and a terminator. The answer is still
  // the full path's length, 7 for `C:\dir\` and 13 for the name.
  EXPECT_EQ(GETSHORTPATHNAME32("C:\\dir\\Long Name.mod", name, 0x10005), 20);
  EXPECT_STREQ(name, "Long");
  for (const char* path : {"c:\\DIR\\LONG NAME.MOD", "C:\\dir\\l*.mod"}) {
    EXPECT_EQ(GETFULLPATHNAME32(path, name, sizeof name), 13);
    EXPECT_STREQ(name, "Long Name.mod");
  }
  for (const auto get_name : {GETSHORTPATHNAME32, GETFULLPATHNAME32}) {
    platform::SetEnvironmentVariable("PEXIN_PLATFORM", std::nullopt);
    // `MODULE1.MOD` was never created, so looking it up fails. Under `win16` the last component is
    // simply taken from the path, and its 11 characters are the answer.
    EXPECT_EQ(get_name("C:\\dir\\MODULE1.MOD", name, sizeof name), 0);
    platform::SetEnvironmentVariable("PEXIN_PLATFORM", "win16");
    EXPECT_EQ(get_name("C:\\dir\\MODULE1.MOD", name, sizeof name), 11);
    EXPECT_STREQ(name, "MODULE1.MOD");
  }
}

TEST_F(Services, TheMemoryFileIsNamedAmongAModulesAttributes) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"Attributes\r\n\r\n MEMFILE\r\n\tmemfile = ram16\r\n", "ram16.mem"},
      {"attributes\nMEMFILE rom.dat", "rom.dat"},
      {"attributes\npins\nMEMFILE rom\n", std::nullopt},
      {"MEMFILE rom\n", std::nullopt},
      {"attributes\nMEMFILE " + std::string(124, 'm'), std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    WriteFile("C:\\m.mod", text);
    EXPECT_EQ(Output([](char* out) { return GETMEMFROMMODFILE("C:\\m.mod", out); }), expected) << text;
  }
}

TEST_F(Services, ADirectoryLabelShowsTheNewCurrentDirectory) {
  const platform::Window dialog({.class_name = "Dialog"});
  const platform::Window label({.class_name = "Static", .parent = dialog.handle(), .control_id = 7});
  platform::MakeDirectory("D:\\Work");
  EXPECT_EQ(PCM_ASSIGN_DIRECTORY_LABEL(dialog.handle(), "D:\\Work"), 0);
  EXPECT_EQ(PCM_ASSIGN_DIRECTORY_LABEL(label.handle(), "D:\\Missing"), 0);
  EXPECT_EQ(PCM_ASSIGN_DIRECTORY_LABEL(label.handle(), "D:\\Work\\"), 1);
  EXPECT_EQ(platform::InfoOf(label.handle())->title, "D:\\Work");
  EXPECT_EQ(platform::CurrentDirectory(), "D:\\Work");
}

TEST(ConcaveBox, DrawsNestedCornersWithEachPen) {
  PixelCanvas canvas;
  const auto shadow = static_cast<uint16_t>(platform::Color::kShadow);
  const auto light = static_cast<uint16_t>(platform::Color::kLight);
  // The far edges are included, so right 6 and bottom 4 give 7 columns and 5 rows. The second
  // frame lies one pixel inside the first, and the light pen is what the call returns.
  EXPECT_EQ(CONCAVE_BOX(canvas.handle(), 0, 0, 6, 4, 2, shadow, light), light);
  std::vector<std::string> rows;
  for (int y = 0; y < 6; ++y) rows.push_back(canvas.Row(y, 0, 8));
  EXPECT_THAT(rows, ElementsAre("SSSSSSL.",  //
                                "SSSSSLL.",  //
                                "SS...LL.",  //
                                "SSLLLLL.",  //
                                "SLLLLLL.",  //
                                "........"));
}

TEST_F(Services, FailedAssertionsAreShownAndEndTheProcess) {
  platform::ConsoleInterface console;
  const platform::ScopedUserInterface installed(console);
  WINASSERT(1, 0, 0);
  // `EXPECT_EXIT` runs the statement in a child process and matches its error output, which is why
  // the console interface is installed first.
  EXPECT_EXIT(WINASSERT(0, 0, 0), ExitedWithCode(1), "Please contact KAVRO");
  EXPECT_EXIT(WIN_ASSERT(std::string(181, 'x').c_str(), "f.c", 7), ExitedWithCode(13),
              "x\nFile f.c\nLine 7\n\n   Press OK to exit aplication");
  // One character more and the closing request no longer fits; it is left out as a whole, and the
  // message ends after the line number.
  EXPECT_EXIT(WIN_ASSERT(std::string(182, 'x').c_str(), "f.c", 7), ExitedWithCode(13), "Line 7\n$");
}

}  // namespace
}  // namespace pexin::project
