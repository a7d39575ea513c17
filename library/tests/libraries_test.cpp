/*
 * Checks the life of whole libraries: creating, listing, attaching, copying, protecting, changing
 * the layout and deleting. The tests start from the empty work library of the fixture, bring its
 * files or the list into some state, make a call and compare the status, the files left on the
 * disk and the numbers in the log. A call that is refused has to leave the files as they were.
 * Where a call might have kept its result in memory only, the session is restarted before the
 * answer is read.
 */
#include "library/tests/disk_hook.h"
#include "library/tests/store_fixture.h"
#include "platform/system.h"

namespace pexin::testing {
namespace {

using platform::FileExists;
using platform::ListFiles;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

using LibrariesTest = LibraryFixture;

const std::string kWork = kWorkLibrary;

TEST_F(LibrariesTest, ANewLibraryHasItsFifteenFiles) {
  EXPECT_THAT(ListFiles(kWorkLibraryDirectory),
              ElementsAre("DEMO.BLK", "DEMO.DIR", "DEMO.FIG", "DEMO.FLG", "DEMO.GNR", "DEMO.HDR", "DEMO.ID",
                          "DEMO.INI", "DEMO.MAP", "DEMO.MOD", "DEMO.NET", "DEMO.PIN", "DEMO.SYM", "DEMO.SYN",
                          "DEMO.VIS"));
  // The counter holds the key that the next object will get.
  EXPECT_EQ(ReadFile(kWork + ".ID"), "1");
  // Four zero bytes in each of the two files: a counter that has nothing to count yet.
  EXPECT_EQ(ReadFile(kWork + ".MOD") + ReadFile(kWork + ".NET"), std::string(8, '\0'));
  const std::string version = ReadFile(kWork + ".FLG");
  EXPECT_THAT(version, SizeIs(80));
  // c_str() ends the comparison at the first zero, leaving out the padding that fills the file to
  // 80 bytes.
  EXPECT_THAT(version.c_str(), ::testing::MatchesRegex("Library version 4:[0-9A-F]{8}"));
  int32_t label[kLmLabelWords];
  ASSERT_EQ(LM_LIBRARY_LABEL(work_library_, label), kLmOk);
  EXPECT_THAT(label, ElementsAre(0, 4, 0, 0, 0));
  EXPECT_THAT(log_.lines, IsEmpty());
}

TEST_F(LibrariesTest, CreationRefusesBadPathsAndCompleteLibrariesAndWipesPartialOnes) {
  int16_t id = 0;
  // In turn: a name of nine characters, one more than an 8.3 name allows, a path that leads
  // upwards, no name, and no directory.
  for (const char* path : {"D:\\NINECHARS", "D:\\../UP", "D:\\", "BARE"})
    EXPECT_EQ(LM_CREATE_LIB(path, &id), 3405) << path;
  // The path is well formed, but its directory does not exist, and creation does not make it.
  EXPECT_EQ(LM_CREATE_LIB("D:\\NOWHERE\\A", &id), 12);
  EXPECT_THAT(ListFiles("D:\\"), IsEmpty());

  // A library without its .SYN still counts as complete, so creation refuses to touch it.
  ASSERT_TRUE(platform::RemoveFile(kWork + ".SYN"));
  EXPECT_EQ(LM_CREATE_LIB(kWorkLibrary, &id), kLmLibraryExists);

  // A mark that shows below whether creation wiped the old files: the counter has to be back at 1.
  WriteFile(kWork + ".ID", "77");
  ASSERT_TRUE(platform::RemoveFile(kWork + ".VIS"));
  EXPECT_EQ(LM_IS_LIB_COMPLETE(kWorkLibrary), 0);
  EXPECT_EQ(LM_IS_LIB_DIR(kWorkLibrary), 1);
  EXPECT_EQ(LM_CREATE_LIB(kWorkLibrary, &id), kLmOk);
  // The path is still listed, so the library gets its old id back and no second entry appears.
  EXPECT_EQ(id, work_library_);
  EXPECT_EQ(ReadFile(kWork + ".ID"), "1");
  EXPECT_THAT(ListEntries(), SizeIs(1));
}

TEST_F(LibrariesTest, ACreationThatCannotBeListedLeavesNothing) {
  // The files can be written but the list cannot, so the failure comes late and the files already
  // made have to go again.
  ASSERT_TRUE(platform::SetReadOnly(kProductIni, true));
  int16_t id = 0;
  EXPECT_EQ(LM_CREATE_LIB("D:\\A", &id), 80);
  EXPECT_THAT(ListFiles("D:\\"), IsEmpty());
}

TEST_F(LibrariesTest, ASystemLibraryKeepsItsIdThroughDetachAndAttach) {
  EXPECT_EQ(CreateSystemLibrary("D:\\L\\SYS", 12), 12);
  EXPECT_EQ(platform::ReadIni(kProductIni, "SU", "lid"), std::nullopt);
  ASSERT_EQ(LM_CHANGE_LIB_COMMENT(12, "A comment that goes on for more than the field holds"), kLmOk);
  // From here on the library refuses changes, so the comment had to be set first.
  ASSERT_EQ(LM_CHANGE_ACS_MODE(12, kLmReadShared, nullptr), kLmOk);
  EXPECT_EQ(LM_CHANGE_LIB_COMMENT(12, "refused"), 1002);
  // The copy carries the id 12 along, which is why it cannot be attached while the original is
  // listed.
  ASSERT_EQ(LM_COPY_LIB(12, "D:\\"), kLmOk);
  EXPECT_EQ(LM_ATTACH_LIB("D:\\", "SYS", nullptr), 2005);  // the id is taken
  EXPECT_EQ(LM_ATTACH_LIB("D:\\L\\", "SYS", nullptr), 2005);

  ASSERT_EQ(LM_DETACH_LIB(12), kLmOk);
  // Starts at 1, so that the 0 below must have been written by the call.
  int16_t attached = 1;
  LM_IS_LIB_ATTACHED("SYS", "D:\\L\\", &attached);
  EXPECT_EQ(attached, 0);
  LM_LIB_INFO info{};
  // The path is given in lower case and comes back in upper case below.
  ASSERT_EQ(LM_ATTACH_LIB("d:\\l\\", "sys", &info), kLmOk);
  RestartSession();
  // The answer of the attach and that of a new session have to agree, so the values come from the
  // library's files and not from memory.
  for (const LM_LIB_INFO& seen : {info, InfoOf(12)}) {
    EXPECT_STREQ(seen.name, "SYS");
    EXPECT_STREQ(seen.directory, "D:\\L\\");
    // The field keeps the first 32 characters, the last of them a space.
    EXPECT_STREQ(seen.comment, "A comment that goes on for more ");
    EXPECT_EQ(+seen.access, kLmReadShared);
    EXPECT_EQ(+seen.library_id, 12);
  }
}

TEST_F(LibrariesTest, WriteProtectedFilesMakeALibraryReadOnly) {
  // Asking about a library that does not exist succeeds and leaves no trial file behind.
  EXPECT_EQ(LM_CHECK_PRIVILEGE("D:\\NEW"), kLmOk);
  EXPECT_THAT(ListFiles("D:\\"), IsEmpty());

  ASSERT_TRUE(platform::SetReadOnly(kWork + ".DIR", true));
  // The access is worked out when the library is opened, so the protected file shows after a
  // restart.
  RestartSession();
  EXPECT_EQ(+InfoOf(work_library_).access, kLmReadOnly);
  ASSERT_TRUE(platform::SetReadOnly(kWork + ".FLG", true));
  EXPECT_EQ(LM_CHECK_PRIVILEGE(kWorkLibrary), 2006);
  EXPECT_EQ(LM_CHANGE_ACS_MODE(work_library_, kLmReadWrite, nullptr), 2006);
}

TEST_F(LibrariesTest, AnotherOwnerNameOpensNoLibrary) {
  ASSERT_EQ(LM_DETACH_LIB(work_library_), kLmOk);
  platform::SetEnvironmentVariable("PEXIN_LM_OWNER", "STRANGE");
  EXPECT_EQ(LM_ATTACH_LIB(kWorkLibraryDirectory, "DEMO", nullptr), 51);
  EXPECT_THAT(log_.Numbers(), ElementsAre(51, 1203));
}

TEST_F(LibrariesTest, TheLayoutChangesBothWaysWithoutASynonymFile) {
  ASSERT_TRUE(platform::RemoveFile(kWork + ".SYN"));
  WriteFile(kWork + ".ACL", "list");
  const auto local = Snapshot(kWorkLibraryDirectory);
  // Answers 1 for done and 0 for failed, unlike the calls that return a status.
  ASSERT_EQ(LM_CHANGE_LIB(work_library_, 1), 1);
  // The other files move into subdirectories named after their extensions, and .DIR alone stays
  // where it was.
  EXPECT_THAT(ListFiles(kWorkLibraryDirectory), ElementsAre("DEMO.DIR"));
  EXPECT_TRUE(FileExists(std::string(kWorkLibraryDirectory) + "SYM\\DEMO.SYM"));
  RestartSession();
  EXPECT_EQ(LM_IS_LIB_MULTI(work_library_), 1);
  EXPECT_EQ(LM_IS_LIB_COMPLETE(kWorkLibrary), 1);
  EXPECT_EQ(LM_COMPRESS_MOD_NET(work_library_), kLmOk);

  // Neither deleting nor creating touches a network library, listed or not.
  log_.Clear();
  // The refusal shows in the log and not in the status.
  EXPECT_EQ(LM_DELETE_LIB(nullptr, work_library_), kLmOk);
  EXPECT_THAT(log_.Numbers(), ElementsAre(2012));
  ASSERT_EQ(LM_DETACH_LIB(work_library_), kLmOk);
  int16_t id = 0;
  EXPECT_EQ(LM_CREATE_LIB(kWorkLibrary, &id), kLmLibraryExists);

  ASSERT_EQ(LM_GET_LIB_ID(kWorkLibrary, &id), kLmOk);
  ASSERT_EQ(LM_CHANGE_LIB(id, 0), 1);
  // The way there and back must give the same files byte for byte, with the access list and
  // without inventing the missing .SYN.
  EXPECT_TRUE(Snapshot(kWorkLibraryDirectory) == local);
}

TEST_F(LibrariesTest, AFailedLayoutChangeLeavesTheLibraryAsItWas) {
  const std::string directory = kWorkLibraryDirectory;
  // The first attempt fails part of the way, when the subdirectory cannot be made.
  WriteFile(directory + "MAP", "a file where a subdirectory belongs");
  const auto before = Snapshot(directory);
  EXPECT_EQ(LM_CHANGE_LIB(work_library_, 1), 0);
  EXPECT_THAT(log_.Numbers(), ElementsAre(2, 1204, 2011));

  log_.Clear();
  // The file MAP is still in the way, yet other numbers are logged: an existing target file is
  // noticed before any subdirectory is made.
  WriteFile(directory + "PIN\\DEMO.PIN", "in the way");
  EXPECT_EQ(LM_CHANGE_LIB(work_library_, 1), 0);
  EXPECT_THAT(log_.Numbers(), ElementsAre(2010, 2011));
  EXPECT_TRUE(Snapshot(directory) == before);
  // An unknown id is answered with a status instead of 0 or 1.
  EXPECT_EQ(LM_CHANGE_LIB(4711, 1), kLmLibraryNotFound);
}

TEST_F(LibrariesTest, AnIncompleteLibraryLeavesTheListEvenWhenItsAccessListStays) {
  WriteFile(kWork + ".ACL", "list");
  ASSERT_TRUE(platform::RemoveFile(kWork + ".VIS"));
  // Refuses one change, the removal of the access list. removed is null for other changes and has
  // to be tested first, since a string_view cannot be made from null.
  SetDiskHook([](const DiskChange& change) {
    return !change.removed || !std::string_view(change.removed).ends_with(".ACL");
  });
  // The status is kept so that the hook is gone before the checks use the disk.
  const LM_STATUS status = LM_DELETE_LIB(nullptr, work_library_);
  SetDiskHook({});
  EXPECT_EQ(status, 728);  // the file error of a full disk
  EXPECT_THAT(ListFiles(kWorkLibraryDirectory), ElementsAre("DEMO.ACL"));
  // The entry goes although a file stays behind, so the list does not keep a library that can no
  // longer be opened.
  EXPECT_THAT(ListEntries(), IsEmpty());
  EXPECT_EQ(PathOf(work_library_), "");
}

TEST_F(LibrariesTest, TheProjectLiesAboveItsLibraryDirectory) {
  char directory[kLmDirectorySize];
  EXPECT_EQ(LM_GET_PROJECT_PATH_FROM_LIB_ID(work_library_, directory), 1);
  EXPECT_STREQ(directory, kProjectDirectory);
  // With no directory above it the call fails, yet the buffer is still written, with the last
  // character cut off.
  EXPECT_EQ(LM_GET_PROJECT_PATH_FROM_LIB_PATH("LIB", directory), 0);
  EXPECT_STREQ(directory, "LI");
  // A path of more than 200 characters does not fit the directory field.
  EXPECT_EQ(
      LM_GET_PROJECT_PATH_FROM_LIB_PATH(("D:\\" + std::string(200, 'P') + "\\LIB\\").c_str(), directory), 0);
  EXPECT_EQ(LM_GET_PROJECT_PATH_FROM_LIB_ID(4711, directory), 0);
  EXPECT_THAT(log_.Texts(), Contains("Library ID='4711' does not exist"));
}

}  // namespace
}  // namespace pexin::testing
