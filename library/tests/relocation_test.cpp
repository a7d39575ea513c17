/*
 * Exercises the calls that copy, move, rename, delete and optimise a whole library. The fixture
 * fills the work library and records both its readable objects and the raw bytes of its directory;
 * after each operation a test compares against one or both. Comparing objects shows that the
 * library still reads the same, and comparing bytes shows that a refused or failed call left
 * nothing changed. Source files of code models get special attention, as several libraries in one
 * directory can name the same file. The optimising tests build on the same fixture and also look
 * inside the rewritten files.
 */
#include <sys/stat.h>

#include <algorithm>

#include "library/tests/library_state.h"
#include "library/tests/store_fixture.h"
#include "platform/records/file.h"

namespace pexin::testing {
namespace {

using platform::FileExists;
using platform::IniEntry;
using platform::ListFiles;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The path has no extension, so a test appends one to reach a single file; kDirectory ends with
// its separator.
const std::string kWork = kWorkLibrary;
const std::string kDirectory = kWorkLibraryDirectory;

class RelocationTest : public LibraryFixture {
 protected:
  // ReadLibrary closes the library, so the snapshot after it sees the files at rest. The log and
  // the progress are cleared last, so that a test counts only what its own calls cause.
  void SetUp() override {
    FillLibrary(work_library_);
    WriteFile(kWork + ".ACL", "component list");
    platform::MakeDirectories("D:\\P\\LIB");
    objects_ = ReadLibrary(work_library_);
    files_ = Snapshot(kDirectory);
    log_.Clear();
    user_.progress.clear();
  }

  // Each step shows as one update with a percentage.
  void ExpectProgress(const std::string& caption, size_t steps) const {
    // Updates at 0 percent, such as one shown before the first file, do not count as steps.
    const auto has_begun = [](const platform::ProgressState& state) { return state.percent > 0; };
    EXPECT_EQ(static_cast<size_t>(std::ranges::count_if(user_.progress, has_begun)), steps);
    ASSERT_THAT(user_.progress, ::testing::Not(IsEmpty()));
    EXPECT_EQ(user_.progress.back().caption, caption);
    // Whole percentages may fall short of 100, so 99 is enough for the last step.
    EXPECT_GE(user_.progress.back().percent, 99);
    EXPECT_EQ(user_.open_progress_windows, 0);
  }

  // Writes over the name of the models' source file, whose length stays.
  static void ForgeSourceName(std::string name) {
    records::File map;
    platform::Bytes record;
    ASSERT_EQ(map.Open(HostPath(kWork + ".MAP"), records::Mode::kNormal), records::Status::Ok);
    // Update replaces the record that the file is positioned on, so the step must come first; it
    // also tells the length to keep.
    ASSERT_EQ(map.StepFirst(record), records::Status::Ok);
    name.resize(record.size());
    ASSERT_EQ(map.Update(platform::AsBytes(name)), records::Status::Ok);
  }

  LibraryState objects_;
  // The keys are bare file names such as DEMO.NET, so snapshots of two directories can be compared
  // directly.
  std::map<std::string, std::string> files_;
};

TEST_F(RelocationTest, ACopyIsCompleteAndNotListed) {
  // A library may lack this file; the copy must succeed without it and make one step fewer than
  // the 16 of a move.
  ASSERT_TRUE(platform::RemoveFile(kWork + ".SYN"));
  ASSERT_EQ(LM_COPY_LIB(work_library_, "d:\\p\\lib"), kLmOk);
  ExpectProgress("Lmzqs - Copy Library", 15);
  EXPECT_TRUE(Snapshot("D:\\P\\LIB\\") == Snapshot(kDirectory));
  EXPECT_THAT(ListEntries(), SizeIs(1));
  EXPECT_EQ(LM_COPY_LIB(work_library_, "D:\\P\\LIB\\"), kLmLibraryExists);
  EXPECT_EQ(LM_COPY_LIB(work_library_, kWorkLibraryDirectory), kLmLibraryExists);

  int16_t copy = 0;
  // The copy is in no list, so asking for its id attaches it, which ReadLibrary needs.
  ASSERT_EQ(LM_GET_LIB_ID("D:\\P\\LIB\\DEMO", &copy), kLmOk);
  EXPECT_EQ(ReadLibrary(copy), objects_);
}

TEST_F(RelocationTest, AMoveKeepsTheIdAndLeavesNothingBehind) {
  // The move has to cope with a library that this process itself holds open.
  ASSERT_EQ(OpenLibrary(work_library_), kLmOk);
  ASSERT_EQ(LM_MOVE_LIB(work_library_, "D:\\P\\LIB\\"), kLmOk);
  ExpectProgress("Lmzqs - Move Library", 16);
  EXPECT_THAT(ListEntries(), ElementsAre(IniEntry{"1001", "D:\\P\\LIB\\DEMO"}));
  EXPECT_THAT(ListFiles(kDirectory), IsEmpty());
  EXPECT_TRUE(Snapshot("D:\\P\\LIB\\") == files_);
  EXPECT_EQ(ReadLibrary(work_library_), objects_);
  EXPECT_THAT(log_.lines, IsEmpty());
}

TEST_F(RelocationTest, AFailedCopyOrMoveLeavesTheSourceAndTheList) {
  EXPECT_EQ(LM_COPY_LIB(work_library_, "D:\\NOWHERE"), 702);
  EXPECT_EQ(LM_MOVE_LIB(work_library_, "D:\\NOWHERE"), 2);
  EXPECT_THAT(log_.Numbers(), Contains(1008));

  ASSERT_TRUE(platform::MakeDirectory("D:\\COUNTER.VHD"));
  EXPECT_EQ(LM_COPY_LIB(work_library_, "D:\\"), 713);
  EXPECT_EQ(LM_MOVE_LIB(work_library_, "D:\\"), 713);
  EXPECT_THAT(ListFiles("D:\\"), IsEmpty());

  // The list cannot be written now, so a move or rename that has already dealt with the files must
  // put them back.
  ASSERT_TRUE(platform::SetReadOnly(kProductIni, true));
  EXPECT_NE(LM_MOVE_LIB(work_library_, "D:\\P\\LIB"), kLmOk);
  EXPECT_NE(LM_RENAME_LIB(work_library_, "NEW"), kLmOk);
  EXPECT_EQ(PathOf(work_library_), kWorkLibrary);
  EXPECT_TRUE(Snapshot(kDirectory) == files_);
}

TEST_F(RelocationTest, ARenameTakesEveryFileAlong) {
  CreateLibrary(kDirectory + "TAKEN");
  // The name is taken although its case differs.
  EXPECT_EQ(LM_RENAME_LIB(work_library_, "taken"), kLmLibraryExists);
  // A new name may not lead to another directory.
  EXPECT_EQ(LM_RENAME_LIB(work_library_, "..\\UP"), 3405);
  // A write-protected flag file must not stop the rename halfway.
  ASSERT_TRUE(platform::SetReadOnly(kWork + ".FLG", true));
  ASSERT_EQ(LM_RENAME_LIB(work_library_, "new"), kLmOk);
  EXPECT_THAT(ListFiles(kDirectory, "DEMO.*"), IsEmpty());
  EXPECT_THAT(ListFiles(kDirectory, "NEW.*"), SizeIs(16));
  EXPECT_EQ(PathOf(work_library_), kDirectory + "NEW");
  // The empty text changes no object, but storing it shows that the library can be written under
  // its new name.
  EXPECT_EQ(StoreText(work_library_, kMacro, ""), kLmOk);
  RestartSession();
  EXPECT_EQ(ReadLibrary(work_library_), objects_);
}

TEST_F(RelocationTest, FilesAreRenamedAllOrNone) {
  // The .NET file is required: without it the call fails, and the files renamed so far must get
  // their old names back. A missing .SYN, below, is accepted and leaves 15 files to rename.
  ASSERT_TRUE(platform::RenameFile(kWork + ".NET", "D:\\NET"));
  EXPECT_EQ(LM_RENAME_LIB_FILES(kWorkLibrary, "NEW"), 2);
  ASSERT_TRUE(platform::RenameFile("D:\\NET", kWork + ".NET"));
  EXPECT_TRUE(Snapshot(kDirectory) == files_);

  ASSERT_TRUE(platform::RemoveFile(kWork + ".SYN"));
  EXPECT_EQ(LM_RENAME_LIB_FILES(kWorkLibrary, "NEW"), kLmOk);
  EXPECT_THAT(ListFiles(kDirectory, "NEW.*"), SizeIs(15));
  // This call works on a path and leaves the list alone, so the entry still gives the old name.
  EXPECT_THAT(ListEntries(), ElementsAre(IniEntry{"1001", kWorkLibrary}));
}

TEST_F(RelocationTest, DeletingRemovesSourcesAndTheEntry) {
  WriteFile(kDirectory + "NOTES.TXT", "mine");
  ASSERT_EQ(LM_DELETE_LIB(nullptr, work_library_), kLmOk);
  // COUNTER.VHD goes with the library that names it, while a file that no object names stays.
  EXPECT_THAT(ListFiles(kDirectory), ElementsAre("NOTES.TXT"));
  EXPECT_THAT(ListEntries(), IsEmpty());
  EXPECT_EQ(LM_DELETE_LIB(nullptr, work_library_), 1009);
}

TEST_F(RelocationTest, StoredNamesReachNeitherOtherDirectoriesNorOtherLibraries) {
  const int16_t neighbour = CreateLibrary(kDirectory + "NEXT");
  WriteFile(kDirectory + "..\\TOP.VHD", "outside");
  // The stored name now points at a file of the neighbouring library, which a copy must not take
  // along.
  ForgeSourceName("NEXT.DIR");
  ASSERT_EQ(LM_COPY_LIB(work_library_, "D:\\"), kLmOk);
  EXPECT_FALSE(FileExists("D:\\NEXT.DIR"));

  // This name leads out of the directory, so the move must leave that file where it is.
  ForgeSourceName("..\\TOP.VHD");
  ASSERT_EQ(LM_MOVE_LIB(work_library_, "D:\\P\\LIB"), kLmOk);
  EXPECT_TRUE(FileExists(kDirectory + "..\\TOP.VHD"));
  // After the move the same stored name leads to D:\P\TOP.VHD, so a file is put there to show that
  // deleting does not follow it either.
  WriteFile("D:\\P\\TOP.VHD", "outside");
  ASSERT_EQ(LM_DELETE_LIB(nullptr, work_library_), kLmOk);
  EXPECT_TRUE(FileExists("D:\\P\\TOP.VHD"));
  EXPECT_EQ(OpenLibrary(neighbour), kLmOk);
}

TEST_F(RelocationTest, ASourceFileStaysWhileALibraryBesideNamesIt) {
  const std::string source = kDirectory + "COUNTER.VHD";
  // Each copy of the code model names the work library's source file.
  const auto copy_beside = [&](const std::string& name) {
    const int16_t library = CreateLibrary(kDirectory + name);
    EXPECT_EQ(LM_COPY_OBJECT(work_library_, library, kCounter, nullptr), kLmOk);
    return library;
  };
  const int16_t next = copy_beside("NEXT");
  // The copy was the first object in an empty library, so its key is 1. The work library still
  // names the source file, which must outlive the deletion.
  ASSERT_EQ(LM_DELETE_OBJECT(next, 1), kLmOk);
  EXPECT_TRUE(FileExists(source));
  // NEXT has to name the source file again before it is moved.
  ASSERT_EQ(LM_COPY_OBJECT(work_library_, next, kCounter, nullptr), kLmOk);
  // The file is needed on both sides, so the move copies it instead of taking it away.
  ASSERT_EQ(LM_MOVE_LIB(next, "D:\\P\\LIB"), kLmOk);
  EXPECT_TRUE(FileExists(source));
  EXPECT_EQ(ReadFile("D:\\P\\LIB\\COUNTER.VHD"), ReadFile(source));
  ASSERT_EQ(LM_DELETE_LIB(nullptr, copy_beside("THIRD")), kLmOk);
  // Equality also shows that NEXT and THIRD left no files of their own behind.
  EXPECT_TRUE(Snapshot(kDirectory) == files_);
  EXPECT_EQ(ReadLibrary(work_library_), objects_);

  // The last library that names it takes it along.
  ASSERT_EQ(LM_DELETE_LIB(nullptr, next), kLmOk);
  EXPECT_FALSE(FileExists("D:\\P\\LIB\\COUNTER.VHD"));
}

TEST_F(RelocationTest, ACopyOrMoveReplacesNoSourceFileThatALibraryThereNames) {
  const std::string theirs = "D:\\P\\LIB\\COUNTER.VHD";
  WriteFile("C:\\THEIRS\\COUNTER.VHD", "their counter");
  // Puts a source file of the same name but other contents into the target directory, where THERE
  // names it.
  ASSERT_EQ(
      LM_PUT_CODE(nullptr, CreateLibrary("D:\\P\\LIB\\THERE"), "C:\\IN\\CODE", "C:\\THEIRS\\COUNTER.VHD"),
      kLmOk);
  const auto there = Snapshot("D:\\P\\LIB\\");
  log_.Clear();
  EXPECT_EQ(LM_COPY_LIB(work_library_, "D:\\P\\LIB"), 2003);
  EXPECT_EQ(LM_MOVE_LIB(work_library_, "D:\\P\\LIB"), 2003);
  const std::string message = "File '" + theirs + "' already exists";
  EXPECT_THAT(log_.Texts(), ElementsAre(message, message));
  EXPECT_THAT(log_.Numbers(), ElementsAre(2003, 2003));
  // The refusal must come without a trace: neither directory may hold a partly copied library.
  EXPECT_TRUE(Snapshot("D:\\P\\LIB\\") == there);
  EXPECT_TRUE(Snapshot(kDirectory) == files_);
  EXPECT_EQ(PathOf(work_library_), kWork);

  // A file of the same contents is no loss.
  WriteFile(theirs, ReadFile(kDirectory + "COUNTER.VHD"));
  EXPECT_EQ(LM_MOVE_LIB(work_library_, "D:\\P\\LIB"), kLmOk);
}

TEST_F(RelocationTest, NothingChangesWhileAnotherProcessHasTheLibraryOpen) {
  // Each call that returns another status adds 1 to the child's exit code, so 0 means that all
  // four returned the expected one.
  const auto upkeep_elsewhere = [this](LM_STATUS expected) {
    ForkedChild child([&] {
      return (LM_OPTIM_LIB(nullptr, work_library_) != expected) +
             (LM_RENAME_LIB(work_library_, "NEW") != expected) +
             (LM_MOVE_LIB(work_library_, "D:\\") != expected) +
             (LM_DELETE_LIB(nullptr, work_library_) != expected);
    });
    return child.Wait().code == 0;
  };
  int16_t handle = 0;
  ASSERT_EQ(LM_GET_NETLIST(work_library_, &handle), kLmOk);  // opens only a plain file
  // The open file in this process is enough to make each of the four calls fail with 81.
  EXPECT_TRUE(upkeep_elsewhere(81));
  EXPECT_TRUE(Snapshot(kDirectory) == files_);
  LM_CLOSE_FILES();  // the connections stay cached
  // Cached connections alone must not block the others, and this time the library really is
  // deleted.
  EXPECT_TRUE(upkeep_elsewhere(kLmOk));
  EXPECT_EQ(PathOf(work_library_), "");
}

TEST_F(RelocationTest, AProcessThatKeptItsConnectionsReadsTheOptimisedLibrary) {
  // Leaves dead data behind, so that the optimisation has something to drop and stored positions
  // can change.
  ASSERT_EQ(LM_DELETE_OBJECT(work_library_, kMacro), kLmOk);
  const LibraryState objects = ReadLibrary(work_library_);
  // The connections stay cached across the child's work, so the final read must notice that the
  // files were rewritten.
  LM_CLOSE_FILES();
  ForkedChild child([&] { return LM_OPTIM_LIB(nullptr, work_library_); });
  ASSERT_EQ(child.Wait().code, kLmOk);
  EXPECT_EQ(ReadLibrary(work_library_), objects);
}

TEST_F(RelocationTest, ANetworkLibraryIsLeftAlone) {
  ASSERT_EQ(LM_CHANGE_LIB(work_library_, 1), 1);
  log_.Clear();
  // The statuses are joined by bits, so the result is kLmOk only if all four calls report success.
  // That they did nothing shows only in the log and the unchanged objects.
  EXPECT_EQ(LM_COPY_LIB(work_library_, "D:\\") | LM_MOVE_LIB(work_library_, "D:\\") |
                LM_RENAME_LIB(work_library_, "NEW") | LM_OPTIM_LIB(nullptr, work_library_),
            kLmOk);
  EXPECT_THAT(log_.Numbers(), ElementsAre(2012, 2012, 2012, 2009));
  EXPECT_EQ(ReadLibrary(work_library_), objects_);
}

class OptimiseTest : public RelocationTest {
 protected:
  // Gives the three positions reported for a model. Two objects with equal positions use the same
  // stored data, which is how the test tells that sharing survived.
  std::vector<int32_t> PlacesOf(const char* name) const {
    int16_t id = work_library_;
    int32_t key = 0;
    LM_MODEL_KIND kind = 0;
    std::vector<int32_t> places(3);
    LM_GET_MODEL_NETLIST_INFO(&id, name, &key, &places[0], nullptr, nullptr, nullptr, &kind, nullptr, nullptr,
                              &places[1], &places[2], nullptr);
    return places;
  }

  static int32_t RecordsIn(const std::string& extension) {
    records::File file;
    // No real count is -1, so an unset count cannot pass for an empty file.
    int32_t count = -1;
    file.Open(HostPath(kWork + extension), records::Mode::kReadOnly);
    file.Count(count);
    return count;
  }

  std::vector<int32_t> KeysAsStored() const {
    std::vector<int32_t> keys;
    LM_OBJ_INFO info{};
    // A key of 0 marks the end. The unary plus makes a copy of the key, so that push_back gets no
    // reference into the structure.
    for (LM_GET_FIRST_OBJ(work_library_, &info, kLmStoredOrder); info.key != 0;
         LM_GET_NEXT_OBJ(work_library_, &info))
      keys.push_back(+info.key);
    return keys;
  }
};

TEST_F(OptimiseTest, DropsDeadDataAndKeepsSharedPartsShared) {
  ASSERT_EQ(
      StoreBlock(work_library_, "EMPTY", {.symbol = GateSymbol(), .schematic = samples::Pattern(100'000)}),
      kLmOk);
  ASSERT_EQ(StoreBlock(work_library_, "FULL", {.symbol = GateSymbol(), .netlist = samples::Pattern(3000, 9)}),
            kLmOk);
  ASSERT_EQ(StoreText(work_library_, kNand2, "set"), kLmOk);
  // Clearing the text leaves an empty record, which the optimisation must carry over.
  ASSERT_EQ(StoreText(work_library_, kNand2, ""), kLmOk);
  ASSERT_EQ(LM_DELETE_OBJECT(work_library_, kMacro), kLmOk);
  const LibraryState before = ReadLibrary(work_library_);
  const size_t model_bytes = ReadFile(kWork + ".MOD").size();
  // The rewritten file must keep unusual permissions, so they are set here and compared at the
  // end.
  ASSERT_EQ(chmod(HostPath(kWork + ".DIR").c_str(), 0660), 0);
  user_.progress.clear();

  ASSERT_EQ(LM_OPTIM_LIB(nullptr, work_library_), kLmOk);
  ExpectProgress("LM - Optimize Library", 18);
  EXPECT_EQ(ReadLibrary(work_library_), before);
  // EMPTY and FULL got 6 and 7. The gap at 3 stays, since the keys are not renumbered.
  EXPECT_THAT(KeysAsStored(), ElementsAre(1, 2, 4, 5, 6, 7));
  EXPECT_EQ(PlacesOf("AND2"), PlacesOf("NAND2"));
  EXPECT_EQ(PlacesOf("COUNTER"), PlacesOf("FASTER"));
  // AND2's text, the cleared text as an empty record, EMPTY's schematic and the screen description.
  EXPECT_EQ(RecordsIn(".FIG") + RecordsIn(".BLK") + RecordsIn(".VIS"), 4);
  // Four bytes precede the data. Only FULL's netlist follows them, as that of the deleted block is
  // gone.
  EXPECT_EQ(ReadFile(kWork + ".NET").substr(4), samples::Pattern(3000, 9));
  EXPECT_LT(ReadFile(kWork + ".MOD").size(), model_bytes);
  for (const std::string& data : {ReadFile(kWork + ".MOD"), ReadFile(kWork + ".NET")}) {
    // The leading number counts the bytes after itself: a .NET of 3,004 bytes starts with 3,000.
    EXPECT_EQ(platform::ByteReader(platform::AsBytes(data)).U32(), data.size() - 4);
  }
  struct stat directory {};
  stat(HostPath(kWork + ".DIR").c_str(), &directory);
  EXPECT_EQ(directory.st_mode & 0777, 0660U);
  // No temporary file may remain beside the library.
  EXPECT_THAT(ListFiles(kDirectory), SizeIs(files_.size()));
  EXPECT_THAT(ListEntries(), SizeIs(1));
}

TEST_F(OptimiseTest, ConvertsTheOldBlockFormat) {
  const int16_t id = CreateLibrary("D:\\OLD");
  ASSERT_TRUE(platform::RemoveFile("D:\\OLD.BLK"));
  // Replaces the block file with an empty one in the old layout, whose fixed part is 2 bytes and
  // which has no key.
  ASSERT_EQ(records::Create(HostPath("D:\\OLD.BLK"), {.record_length = 2, .variable = true}),
            records::Status::Ok);
  const samples::Block large = {.schematic = samples::Pattern(60'000)};
  ASSERT_EQ(StoreBlock(id, "SMALL", {.schematic = samples::Pattern(40'000)}), kLmOk);
  // A schematic of 40,000 bytes fits the old format and one of 60,000 does not. The same store
  // succeeds after the optimisation, which proves the conversion.
  ASSERT_EQ(StoreBlock(id, "LARGE", large), 22);
  const LibraryState before = ReadLibrary(id);
  ASSERT_EQ(LM_OPTIM_LIB(nullptr, id), kLmOk);
  EXPECT_EQ(ReadLibrary(id), before);
  EXPECT_EQ(StoreBlock(id, "LARGE", large), kLmOk);
}

TEST_F(OptimiseTest, ARefusedOrFailedRunLeavesEveryFileAsItWas) {
  // The assignment yields the text it stores, so the file and the expected snapshot change
  // together.
  WriteFile(kWork + ".NET", files_["DEMO.NET"] = "cut off");
  EXPECT_EQ(LM_OPTIM_LIB(nullptr, work_library_), 1200);
  EXPECT_TRUE(Snapshot(kDirectory) == files_);
  // With shared read access the run is refused before the damaged file matters, hence another
  // status.
  ASSERT_EQ(LM_CHANGE_ACS_MODE(work_library_, kLmReadShared, nullptr), kLmOk);
  EXPECT_EQ(LM_OPTIM_LIB(nullptr, work_library_), 2007);
}

}  // namespace
}  // namespace pexin::testing
