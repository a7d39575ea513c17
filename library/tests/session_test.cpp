/*
 * Checks what a process keeps between library calls: its tables of open libraries, the trace and
 * superuser modes, and the settings taken in at the first start. Whether a library is open is seen
 * from outside the tables, by trying its header for exclusive use; the modes show in the recorded
 * log and the returned codes. The task name picks the table that a call works on, so the order of
 * the name changes matters.
 */
#include "library/tests/store_fixture.h"
#include "platform/records/file.h"
#include "platform/system.h"

namespace pexin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kTraceSwitch[] = R"(\\\trace$$$)";
constexpr char kSuperuserSwitch[] = R"(\\\superuser$$$)";

using SessionTest = LibraryFixture;

// Any answer but Locked counts as closed, even for a missing header. The path is looked up anew,
// so the answer concerns the library that has the id now.
bool IsOpen(int16_t library_id) {
  records::File header;
  return header.Open(HostPath(PathOf(library_id) + ".HDR"), records::Mode::kExclusive, "PXNLIBS") ==
         records::Status::Locked;
}

TEST_F(SessionTest, TheOldestLibraryIsClosedFirst) {
  for (int i = 0; i < 20; ++i) CreateLibrary("D:\\L" + std::to_string(i));
  // Ids 1001 to 1021 are 21 libraries, one more than a table holds, so opening the last pushes out
  // 1001.
  for (int16_t id = 1001; id <= 1021; ++id) ASSERT_EQ(OpenLibrary(id), kLmOk);
  EXPECT_FALSE(IsOpen(1001));
  EXPECT_TRUE(IsOpen(1002));
  // Gives up only the oldest entry, now 1002; with an empty table it still answers kLmOk, as the
  // end of the test checks.
  EXPECT_EQ(LM_CLOSE_FILES(), kLmOk);
  EXPECT_FALSE(IsOpen(1002));
  EXPECT_TRUE(IsOpen(1003));
  EXPECT_EQ(LM_CLOSE_ALL_FILES(), kLmOk);
  EXPECT_FALSE(IsOpen(1021));
  EXPECT_EQ(LM_CLOSE_FILES(), kLmOk);
}

TEST_F(SessionTest, KnownApplicationsHaveTablesOfTheirOwn) {
  const int16_t other = CreateLibrary("D:\\OTHER");
  platform::SetTaskName("sc");
  ASSERT_EQ(OpenLibrary(work_library_), kLmOk);
  platform::SetTaskName("EDIT");
  ASSERT_EQ(OpenLibrary(other), kLmOk);
  platform::SetTaskName("PCM");
  // EDIT and PCM share a table, so stopping as PCM closes what EDIT opened. The library opened as
  // "sc" stays open until "SC" closes it: case does not matter in a task name.
  B_BTRVSTOP();
  EXPECT_FALSE(IsOpen(other));
  EXPECT_TRUE(IsOpen(work_library_));
  platform::SetTaskName("SC");
  EXPECT_EQ(LM_CLOSE_FILES(), kLmOk);
  EXPECT_FALSE(IsOpen(work_library_));
}

TEST_F(SessionTest, AReissuedIdDoesNotReachTheLibraryThatIsStillOpenUnderIt) {
  const int16_t id = CreateLibrary("D:\\FIRST");
  platform::SetTaskName("SC");
  ASSERT_EQ(OpenLibrary(id), kLmOk);
  platform::SetTaskName("PCM");
  // Detaching as PCM frees the id but leaves the first library open under it in the SC table. If
  // the last open reused that handle, the second library's header would be free and IsOpen false.
  ASSERT_EQ(LM_DETACH_LIB(id), kLmOk);
  ASSERT_EQ(CreateLibrary("D:\\SECOND"), id);
  platform::SetTaskName("SC");
  ASSERT_EQ(OpenLibrary(id), kLmOk);
  EXPECT_TRUE(IsOpen(id));
}

TEST_F(SessionTest, AFileInExclusiveUseIsTriedFiveTimesAndLeavesNothingOpen) {
  records::File held;
  ASSERT_EQ(held.Open(HostPath(std::string(kWorkLibrary) + ".PIN"), records::Mode::kExclusive),
            records::Status::Ok);
  EXPECT_EQ(LM_COMPRESS_MOD_NET(work_library_), kLmLibraryNotFound);
  // Five tries give five 81s with a 2020 between each two; 1203 and 1011 follow the last.
  EXPECT_THAT(log_.Numbers(), ElementsAre(81, 2020, 81, 2020, 81, 2020, 81, 2020, 81, 1203, 1011));
  EXPECT_FALSE(IsOpen(work_library_));
}

TEST_F(SessionTest, TheTraceSwitchTurnsTracingOver) {
  platform::SetTaskName("SIMUL");
  // Capitals do not match the switch: had they started tracing, the exact switch below would end
  // it.
  EXPECT_EQ(LM_WRITE_MARK_IN_LIBRARY(R"(\\\TRACE$$$)"), 1);
  EXPECT_EQ(LM_WRITE_MARK_IN_LIBRARY(nullptr), 0);
  LM_WRITE_MARK_IN_LIBRARY(kTraceSwitch);
  LM_IS_LIB_DIR("D:\\%s");
  LM_WRITE_MARK_IN_LIBRARY(kTraceSwitch);
  LM_IS_LIB_DIR("D:\\X");
  ASSERT_THAT(log_.Texts(),
              ElementsAre("LM_ZQS v.2.0.4.15 - trace mode begin", "SIMUL LM_Is_Lib_Dir 'D:\\%s'",
                          "LM_ZQS v.2.0.4.15 - trace mode end"));
  EXPECT_EQ(log_.lines[1].kind, 5);
  EXPECT_EQ(log_.lines[1].title, "Lmzqs");
}

TEST_F(SessionTest, SuperuserModeNeedsTheServiceCode) {
  ASSERT_EQ(LM_CHANGE_ACS_MODE(work_library_, kLmReadOnly, nullptr), kLmOk);
  LM_WRITE_MARK_IN_LIBRARY(kSuperuserSwitch);
  platform::SetEnvironmentVariable("PEXIN_LM_SERVICE_CODE", "");  // must not match the missing key
  LM_WRITE_MARK_IN_LIBRARY(kSuperuserSwitch);
  EXPECT_EQ(LM_CHANGE_LIB_COMMENT(work_library_, "x"), 1002);

  // The two spellings differ only in case and still match. The single begin line in the log shows
  // that the earlier switches changed nothing.
  platform::SetEnvironmentVariable("PEXIN_LM_SERVICE_CODE", "other");
  platform::WriteIni(kProductIni, "SU", "uid", "OTHER");
  LM_WRITE_MARK_IN_LIBRARY(kSuperuserSwitch);
  EXPECT_EQ(LM_CHANGE_LIB_COMMENT(work_library_, "x"), kLmOk);
  EXPECT_THAT(log_.Texts(), ElementsAre("Library '" + std::string(kWorkLibrary) + "' is read only",
                                        "Begin of superuser mode"));
}

using FirstStartTest = Fixture;

TEST_F(FirstStartTest, TheServiceSettingsAreReadOnce) {
  RecordedLog log;
  LayOutProject();
  platform::SetTaskName("SC");
  platform::WriteIni(kProductIni, "SU", "uid", "PXNSU");
  platform::WriteIni(kProductIni, "SU", "trace", "YES");
  B_BTRVINIT(3);
  EXPECT_THAT(log.Texts(),
              ElementsAre("LM_ZQS v.2.0.4.15 - trace mode begin", "SC B_BTRVINIT - application '3'"));
  // Turns tracing off while the ini file still says YES; a second reading of the file would start
  // it again and fill the log.
  LM_WRITE_MARK_IN_LIBRARY(kTraceSwitch);
  log.Clear();
  B_BTRVINIT(3);
  EXPECT_THAT(log.lines, IsEmpty());
}

}  // namespace
}  // namespace pexin::testing
