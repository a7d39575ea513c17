/*
 * Exercises the list of attached libraries, which lives in the Library_List section of the
 * product's INI file and is held in memory once loaded. The tests change the INI file, a library's
 * files or an old list file directly, then call RestartSession so that the list is loaded afresh.
 * They judge the result by the entries left in the INI file, the paths that the ids lead to and
 * the numbers of the logged messages. Ids, selections, sharing between processes and conversion of
 * the old record file are each covered.
 */
#include <set>

#include "library/tests/store_fixture.h"
#include "platform/bytes.h"
#include "platform/records/file.h"
#include "shared/memory.h"

namespace pexin::testing {
namespace {

using platform::IniEntry;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class ListTest : public LibraryFixture {
 protected:
  // Writes to the INI file only, so a list that is already loaded does not show the entry until
  // RestartSession.
  static void List(const std::string& key, const std::string& value) {
    ASSERT_TRUE(platform::WriteIni(kProductIni, "Library_List", key, value));
  }

  static std::vector<std::string> Names(int16_t selection, int16_t mode) {
    LM_LIB_INFO* libraries = nullptr;
    uint16_t count = 0;
    EXPECT_EQ(LM_GET_LIB(selection, mode, &libraries, &count), kLmOk);
    // The caller owns the returned array; the names are copied into strings before the block is
    // released on return.
    const memory::UniqueBlock<LM_LIB_INFO> owner(libraries);
    std::vector<std::string> names;
    for (const LM_LIB_INFO& info : std::span(libraries, count)) names.emplace_back(info.name);
    return names;
  }

  static constexpr char kOldList[] = "C:\\PEXIN\\LIBDIR\\LIBDIR\\LIB_DIR";

  // A name of more than 9 characters makes a record that is too long.
  static void WriteOldList(const std::vector<std::pair<int16_t, std::string>>& libraries) {
    platform::MakeDirectories("C:\\PEXIN\\LIBDIR\\LIBDIR");
    // The fixed part is 2 bytes of id, 129 of path, 9 of name and 2 for the last number, 142
    // together. The id is the key.
    const records::Layout layout = {.record_length = 142,
                                    .variable = true,
                                    .keys = {{.segments = {{0, 2, records::SegmentType::kBinary}}}}};
    records::File file;
    ASSERT_EQ(records::Create(HostPath(kOldList), layout), records::Status::Ok);
    ASSERT_EQ(file.Open(HostPath(kOldList), records::Mode::kNormal), records::Status::Ok);
    for (const auto& [id, name] : libraries) {
      platform::ByteWriter record;
      record.I16(id);
      record.Field("D:\\OLD\\", 129);
      // "DAMAGED RECORD" has 14 characters and gives a record of 147 bytes, which the variable
      // layout accepts.
      record.Field(name, std::max<size_t>(9, name.size()));
      record.I16(1);
      ASSERT_EQ(file.Insert(record.bytes()), records::Status::Ok);
    }
  }
};

TEST_F(ListTest, IdsFillGapsButNeverTakeThatOfAnUnreadableLibrary) {
  EXPECT_EQ(work_library_, 1001);
  EXPECT_EQ(CreateLibrary("D:\\L\\B"), 1002);
  EXPECT_EQ(CreateLibrary("D:\\L\\C"), 1003);
  EXPECT_EQ(LM_DETACH_LIB(1002), kLmOk);
  // The detached id is the lowest free one, so it is given out again before 1004.
  EXPECT_EQ(CreateLibrary("D:\\L\\D"), 1002);

  // Without its header the library cannot be read, but its entry still holds 1003, so the next
  // library gets 1004.
  ASSERT_TRUE(platform::RenameFile("D:\\L\\C.HDR", "D:\\L\\HIDDEN"));
  RestartSession();
  EXPECT_THAT(log_.lines, IsEmpty());
  EXPECT_EQ(PathOf(1003), "");
  EXPECT_EQ(GET_DIR1_EQ_PATHNAME("d:\\l\\c"), kLmOk);
  EXPECT_EQ(CreateLibrary("D:\\L\\E"), 1004);

  // Back in place, it is attached under the id that it had.
  ASSERT_TRUE(platform::RenameFile("D:\\L\\HIDDEN", "D:\\L\\C.HDR"));
  int16_t id = 0;
  EXPECT_EQ(LM_GET_LIB_ID("D:\\L\\C", &id), kLmOk);
  EXPECT_EQ(id, 1003);
}

TEST_F(ListTest, LoadingRemovesIllegalEntriesAndKeepsForeignAndOverlongOnes) {
  const std::string overlong = "D:\\" + std::string(130, 'X') + "\\LIB";
  List("7", "NOSLASH");
  // This is the work library in lower case; it counts as attached already because paths are
  // compared without regard to case.
  List("8", "c:\\pexin\\projects\\demo\\lib\\demo");
  List("abc", "D:\\X");
  List("9", overlong);
  RestartSession();

  EXPECT_THAT(ListEntries(),
              ElementsAre(IniEntry{"1001", kWorkLibrary}, IniEntry{"abc", "D:\\X"}, IniEntry{"9", overlong}));
  EXPECT_THAT(log_.Numbers(), ElementsAre(1400, 1010, 1400));
  EXPECT_EQ(log_.lines[0].text, "Illegal library entry 'NOSLASH=7'");
  EXPECT_THAT(log_.lines[1].text,
              ::testing::EndsWith("already attached as '1001' and cannot be used as '8'"));
  LM_LIB_INFO info;
  // The overlong entry stays in the INI file, yet no library is attached under its id.
  EXPECT_EQ(LM_GET_LIB_INFO(9, &info), 1009);
}

TEST_F(ListTest, LibrariesAreSelectedAndComeSortedOrInTreeOrder) {
  for (const char* name : {"A", "B", "C", "E"}) CreateLibrary(std::string("D:\\L\\") + name);
  AddToProject(CreateSystemLibrary("D:\\L\\D", 7));
  ASSERT_EQ(LM_CHANGE_ACS_MODE(7, kLmReadShared, nullptr), kLmOk);
  // B is kept from writing by its flag file and D by its access mode, so both are absent from the
  // read-write selection below.
  ASSERT_TRUE(platform::SetReadOnly("D:\\L\\B.FLG", true));

  EXPECT_THAT(Names(kLmAllLibraries, kLmSortedByName), ElementsAre("A", "B", "C", "D", "DEMO", "E"));
  // This fits a balanced tree read from the root: C, then A with DEMO and B below it, then E with
  // D below it. Creating the libraries in another order may change it.
  EXPECT_THAT(Names(kLmAllLibraries, kLmUnsorted), ElementsAre("C", "A", "DEMO", "B", "E", "D"));
  EXPECT_THAT(Names(kLmUserLibraries, kLmSortedByName), ElementsAre("A", "B", "C", "DEMO", "E"));
  EXPECT_THAT(Names(kLmProjectLibraries, kLmSortedByName), ElementsAre("D", "DEMO"));
  EXPECT_THAT(Names(kLmProjectUserLibraries, kLmSortedByName), ElementsAre("DEMO"));
  EXPECT_THAT(Names(kLmReadWriteLibraries, kLmSortedByName), ElementsAre("A", "C", "DEMO", "E"));
  EXPECT_THAT(Names(kLmSystemLibraries, kLmSortedByName), ElementsAre("D"));
  // A selection that matches nothing is still a success, as Names checks the status.
  EXPECT_THAT(Names(6, kLmSortedByName), IsEmpty());
}

TEST_F(ListTest, OnlyTheProjectManagerDiscardsTheList) {
  ASSERT_TRUE(platform::RemoveIniKey(kProductIni, "Library_List", "1001"));
  // Stopping and starting in this way keeps the loaded list, so the entry removed from the INI
  // file still answers.
  B_BTRVSTOP();
  B_BTRVINIT(0);
  EXPECT_EQ(PathOf(1001), kWorkLibrary);
  RestartSession();
  EXPECT_EQ(PathOf(1001), "");
}

TEST_F(ListTest, ProcessesGetDistinctIdsAndSeeEachOthersChanges) {
  const auto create_five = [](const std::string& prefix) {
    for (int i = 0; i < 5; ++i) CreateLibrary(prefix + std::to_string(i));
    return 0;
  };
  ForkedChild first([&] { return create_five("D:\\L\\A"); });
  // The move's status is added to the 0 of create_five, so a failed move shows in the exit code.
  ForkedChild second([&] { return create_five("D:\\L\\B") + LM_MOVE_LIB(work_library_, "D:\\L"); });
  ASSERT_EQ(first.Wait().code, 0);
  ASSERT_EQ(second.Wait().code, 0);

  EXPECT_EQ(PathOf(work_library_), "D:\\L\\DEMO");
  std::set<std::string> paths;
  // Two processes with five libraries each must fill 1002 to 1011. The set merges equal paths, so
  // ten members mean that no entry was lost or written twice.
  for (int16_t id = 1002; id <= 1011; ++id) paths.insert(PathOf(id));
  EXPECT_THAT(paths, SizeIs(10));
  EXPECT_FALSE(paths.contains(""));
}

TEST_F(ListTest, AnOldListIsConvertedOnce) {
  // Id 6 is taken before the conversion, and the entry in the INI file wins over the old record.
  List("6", "D:\\NEW\\SIX");
  WriteOldList({{5, "FIVE"}, {6, "SIX"}, {1005, "USER"}});
  RestartSession();
  // Id 5 is kept, while 1005 becomes 2505, which is 1,500 higher.
  EXPECT_THAT(ListEntries(), ElementsAre(IniEntry{"1001", kWorkLibrary}, IniEntry{"6", "D:\\NEW\\SIX"},
                                         IniEntry{"5", "D:\\OLD\\FIVE"}, IniEntry{"2505", "D:\\OLD\\USER"}));
  EXPECT_THAT(log_.Numbers(), ElementsAre(3000, 3003, 3001));
  // Under its new name the old list is not found again, so a later session does not convert it
  // twice.
  EXPECT_THAT(platform::ListFiles("C:\\PEXIN\\LIBDIR\\LIBDIR"), ElementsAre("LIB_DIR.old"));
}

TEST_F(ListTest, AnOldListThatCannotBeReadToItsEndStays) {
  WriteOldList({{5, "FIVE"}, {6, "DAMAGED RECORD"}});
  RestartSession();
  EXPECT_TRUE(platform::FileExists(kOldList));
  // Message 3001, which ends the successful conversion above, is missing here.
  EXPECT_THAT(log_.Numbers(), ElementsAre(3000, 1003));
}

}  // namespace
}  // namespace pexin::testing
