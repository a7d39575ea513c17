/*
 * Checks DOS-style paths and file operations against a real host directory. The fixture's home
 * holds one folder for each drive letter, so a test can make a change on the host side and look at
 * it through a DOS path, or the other way round. Several tests let a forked child or a hook change
 * folders during or between lookups, because names found earlier are remembered. Others bring
 * about failures such as exhausted descriptors or a file size limit, and check both the error and
 * what is left on disk.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "platform/format.h"
#include "platform/path.h"
#include "platform/text.h"
#include "testing/fixture.h"
#include "testing/folder_reads.h"

namespace pexin::platform {
namespace {

using ::testing::ElementsAre;
using Paths = testing::Fixture;
using Files = testing::Fixture;

TEST_F(Paths, SplitOnlyAtTheLastSeparatorAndTheNamesLastDot) {
  // Mixes both separators and puts a dot into the directory, so that neither a wrong separator nor
  // a wrong dot would go unnoticed.
  const PathParts parts = SplitPath("C:a.b/c\\d.e.f");
  EXPECT_THAT((std::vector{parts.drive, parts.directory, parts.stem, parts.extension}),
              ElementsAre("C:", "a.b/c\\", "d.e", ".f"));
  // The dots of the parent directory are no extension.
  EXPECT_EQ(WithExtension("..\\top", ".x"), "..\\top.x");
}

TEST_F(Paths, WildcardsIgnoreCase) {
  EXPECT_TRUE(MatchesWildcard("a.b.VHD", "*.vhd"));
  // As in DOS, this pattern also takes a name without a dot.
  EXPECT_TRUE(MatchesWildcard("top", "*.*"));
  EXPECT_TRUE(MatchesWildcard("top.s01", "t?p.s*"));
  // A pattern has to cover the whole name, and the final l is left over.
  EXPECT_FALSE(MatchesWildcard("top.vhdl", "*.vhd"));
}

TEST_F(Paths, EachDriveKeepsItsDirectory) {
  ASSERT_TRUE(MakeDirectories("C:\\a\\b") && MakeDirectories("D:\\w"));
  ASSERT_TRUE(ChangeDirectory("\\A\\b\\") && ChangeDirectory("d:\\w"));
  EXPECT_FALSE(ChangeDirectory("C:\\missing"));
  EXPECT_EQ(CurrentDirectory(), "D:\\w");

  // The current drive is D:, while C: still remembers the directory chosen before, spelled as it
  // was given. Surplus parent steps stop at the root, and E:, where none was chosen, starts at its
  // root.
  const std::pair<const char*, const char*> cases[] = {{"x", "D:\\w\\x"},
                                                       {"c:x", "C:\\A\\b\\x"},
                                                       {"/y/", "D:\\y\\"},
                                                       {"..\\..\\..\\z", "D:\\z"},
                                                       {"E:", "E:\\"}};
  for (const auto& [path, full] : cases) EXPECT_EQ(FullPath(path), full);

  // Changes the directory without telling the platform code, which must then follow the host.
  ASSERT_EQ(chdir((home_.host_path() + "/c/a").c_str()), 0);
  EXPECT_EQ(CurrentDirectory(), "C:\\a");
}

TEST_F(Paths, MapToTheHostWithoutCaseAndNeverLeaveTheDrive) {
  const std::string c = home_.host_path() + "/c";
  testing::WriteFile("C:\\Dir\\File", "");
  // On the host "Dir" and "dir" are two folders, which a lookup without case could confuse.
  ASSERT_EQ(mkdir((c + "/dir").c_str(), 0700), 0);

  // A folder with exactly the requested spelling wins, and only then does case stop mattering:
  // FILE finds File.
  EXPECT_EQ(*ToHostPath("c:\\Dir\\FILE"), c + "/Dir/File");
  // A name that does not exist yet keeps the spelling of the request.
  EXPECT_EQ(*ToHostPath("C:\\dir\\New"), c + "/dir/New");
  EXPECT_EQ(*ToHostPath("C:\\..\\..\\etc"), c + "/etc");
  EXPECT_EQ(*ToHostPath("Z:\\"), "/");
  for (const char* bad : {"", "C:\\a\nb", "1:\\a"}) EXPECT_FALSE(ToHostPath(bad)) << bad;
}

TEST_F(Paths, AFolderIsReadOnceAndFollowsEveryProcesssChanges) {
  const std::string folder = home_.host_path() + "/c/many";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  for (const std::string name : {"Dup", "dup", "gone", "moved"}) {
    ASSERT_TRUE(Descriptor(creat((folder + '/' + name).c_str(), 0600)).valid());
  }
  for (int i = 0; i < 500; ++i)
    ASSERT_TRUE(Descriptor(creat(Format("%s/f%d", folder, i).c_str(), 0600)).valid());

  // Ours, and then another process's, each looked for in another case than it was made in.
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(ReplaceFile(Format("C:\\MANY\\New%d.sch", i), "sheet"));
    EXPECT_EQ(*ToHostPath(Format("c:\\many\\NEW%d.SCH", i)), Format("%s/New%d.sch", folder, i));
  }
  // Both Dup and dup fit. Once the other process has removed Dup, the same request has to find
  // dup.
  EXPECT_EQ(*ToHostPath("C:\\many\\DUP"), folder + "/Dup");
  testing::ForkedChild other([&] {
    return creat((folder + "/Other.Txt").c_str(), 0600) >= 0 && unlink((folder + "/gone").c_str()) == 0 &&
                   unlink((folder + "/Dup").c_str()) == 0 &&
                   rename((folder + "/moved").c_str(), (folder + "/Moved.Now").c_str()) == 0
               ? 0
               : 1;
  });
  ASSERT_EQ(other.Wait().code, 0);

  // A name that has disappeared comes back as it was asked for, like one that never existed.
  const std::pair<const char*, const char*> cases[] = {{"OTHER.TXT", "Other.Txt"},
                                                       {"GONE", "GONE"},
                                                       {"dUP", "dup"},
                                                       {"MOVED", "MOVED"},
                                                       {"moved.now", "Moved.Now"}};
  for (const auto& [name, found] : cases) {
    EXPECT_EQ(*ToHostPath(std::string("C:\\MANY\\") + name), Format("%s/%s", folder, found)) << name;
  }
  // Every lookup above has to be answered from one reading plus the changes noticed since.
  EXPECT_EQ(testing::FolderReads(folder), 1);
}

// Another process may move a folder away and another in, or point a link elsewhere, at any moment of the
// first look into it. Afterwards each folder is known by its own names, wherever it lies.
TEST_F(Paths, AFolderSwappedWhileItIsFirstReadKeepsItsOwnNames) {
  const struct {
    const char* name;
    // The hook that decides at which moment of the lookup the swap happens.
    decltype(&testing::BeforeNextFolderWatch) when;
    bool through_link;
  } kCases[] = {{"watch", testing::BeforeNextFolderWatch, false},
                {"read", testing::BeforeNextFolderRead, false},
                {"link", testing::BeforeNextFolderWatch, true}};
  for (const auto& swap : kCases) {
    SCOPED_TRACE(swap.name);
    // "d" is looked into; its files are in "old" afterwards, and "n" is what "d" leads to then.
    const std::string top = Format("%s/c/%s", home_.host_path(), swap.name);
    const std::string old = top + "/old";
    for (const std::string& folder : {top, old, top + "/n"}) ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_TRUE(Descriptor(creat((old + "/a.txt").c_str(), 0600)).valid());
    ASSERT_TRUE(Descriptor(creat((top + "/n/n.txt").c_str(), 0600)).valid());
    if (swap.through_link) {
      ASSERT_EQ(symlink("old", (top + "/d").c_str()), 0);
    } else {
      // Frees the name "old", to which the swap later moves the folder back.
      ASSERT_EQ(rename(old.c_str(), (top + "/d").c_str()), 0);
    }

    bool swapped = false;
    swap.when([&] {
      // A new link cannot be made over an existing name, so it is made beside it and renamed over
      // it in one step.
      swapped = swap.through_link ? symlink("n", (top + "/d.new").c_str()) == 0 &&
                                        rename((top + "/d.new").c_str(), (top + "/d").c_str()) == 0
                                  : rename((top + "/d").c_str(), old.c_str()) == 0 &&
                                        rename((top + "/n").c_str(), (top + "/d").c_str()) == 0;
    });
    // Only success is asked for: the swap happens during this lookup, so the answer may rest on
    // either folder.
    ASSERT_TRUE(ToHostPath(Format("C:\\%s\\d\\A.TXT", swap.name)));
    // Without this, a hook that never ran would let the test pass for nothing.
    ASSERT_TRUE(swapped);

    const std::string dos = Format("C:\\%s\\old\\", swap.name);
    EXPECT_EQ(*ToHostPath(dos + "A.TXT"), old + "/a.txt");
    // Created after the first look, so finding it shows that changes in the moved folder are still
    // noticed.
    ASSERT_TRUE(Descriptor(creat((old + "/Later.txt").c_str(), 0600)).valid());
    EXPECT_EQ(*ToHostPath(dos + "LATER.TXT"), old + "/Later.txt");
    EXPECT_EQ(*ToHostPath(Format("C:\\%s\\d\\N.TXT", swap.name)), top + "/d/n.txt");
    // The replacement must go to the existing a.txt rather than add a second file in capitals.
    ASSERT_TRUE(ReplaceFile(dos + "A.TXT", "new"));
    EXPECT_THAT(ListFiles(dos), ::testing::UnorderedElementsAre("a.txt", "Later.txt"));
    EXPECT_EQ(testing::ReadFile(dos + "a.txt"), "new");
  }
}

// A folder that could not be opened, as when the process had run out of descriptors, is read again.
TEST_F(Paths, AFolderReadWhileDescriptorsRanOutIsReadAgain) {
  const std::string folder = home_.host_path() + "/c/full";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(Descriptor(creat(Format("%s/f%d.txt", folder, i).c_str(), 0600)).valid());
  // Another folder is read first, so that the watching is set up and only the opening of the folder fails.
  ASSERT_TRUE(ToHostPath("C:\\NOTHING"));

  rlimit before = {};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
  // Only the soft limit is lowered, because a process without privileges could not raise the hard
  // one again.
  const rlimit few = {64, before.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
  const Descriptor probe(open("/", O_RDONLY | O_CLOEXEC));
  std::vector<Descriptor> held;
  // Takes descriptors until dup fails; the bound keeps the loop finite should it never do so.
  while (held.size() < few.rlim_cur && held.emplace_back(dup(probe.get())).valid()) {
  }
  // Has to be read right after the loop, before another call can overwrite errno.
  const bool ran_out = errno == EMFILE;
  // The lookup succeeds although the folder cannot be opened. What must not happen is that this
  // failed reading is remembered as an empty folder.
  const bool looked = static_cast<bool>(ToHostPath("C:\\full\\F0.TXT"));
  held.clear();
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &before), 0);
  // Checked only after the limit is back, so that a failure does not leave the process short of
  // descriptors.
  ASSERT_TRUE(ran_out && looked);

  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(*ToHostPath(Format("C:\\full\\F%d.TXT", i)), Format("%s/f%d.txt", folder, i));
  }
}

TEST_F(Paths, HostPathsGetTheClosestDrive) {
  const TemporaryDirectory elsewhere = *TemporaryDirectory::Create();
  ASSERT_EQ(symlink(elsewhere.host_path().c_str(), (home_.host_path() + "/e").c_str()), 0);

  // Z: reaches this file as well, being the host's root, but E: lies closer to it.
  EXPECT_EQ(FromUserPath(elsewhere.host_path() + "/a b.log"), "E:\\a b.log");
  EXPECT_EQ(FromUserPath("/usr/share"), "Z:\\usr\\share");
  // Taken from the folder of drive C:, the parent step leads to its neighbour, the folder of D:.
  EXPECT_EQ(FromUserPath("../d/x"), "D:\\x");
  EXPECT_EQ(FromUserPath("sub\\x"), "C:\\sub\\x");
}

TEST_F(Files, TextModeTranslatesLineEndsAtAnyBufferSize) {
  // Writing turns each line feed into a carriage return and line feed, and leaves a lone carriage
  // return and the 1A byte alone.
  ASSERT_TRUE(
      File::Open("t", Access::kWrite, Creation::kCreateNew, Mode::kText)->Write("a\nb\rc\n\x1Anever"));
  EXPECT_EQ(testing::ReadFile("T"), "a\r\nb\rc\r\n\x1Anever");
  // Reading stops at 1A, the DOS end-of-file mark, so the rest of the file stays hidden.
  EXPECT_EQ(*ReadFileText("t"), "a\nb\rc\n");

  // Small buffers split line ends: with size 2 the first read meets "a" and a carriage return
  // whose line feed is still to come. As a count of 0 ends the loop, no read may answer 0 before
  // the end.
  for (size_t size = 1; size < 10; ++size) {
    File file = *File::Open("t", Access::kRead, Creation::kOpenExisting, Mode::kText);
    Bytes buffer(size);
    std::string text;
    while (const size_t count = *file.Read(buffer)) text += AsText({buffer.data(), count});
    EXPECT_EQ(text, "a\nb\rc\n") << size;
  }
}

TEST_F(Files, ReadOnlyHoldsForEveryWayOfChangingAFile) {
  testing::WriteFile("kept", "old");
  testing::WriteFile("other", "new");
  ASSERT_TRUE(SetReadOnly("kept", true));

  EXPECT_FALSE(IsWritable("kept"));
  // Opening, replacing, copying over, renaming over and removing must all be refused with the same
  // error.
  EXPECT_THAT((std::vector{File::Open("kept", Access::kWrite, Creation::kCreateOrEmpty).error(),
                           ReplaceFile("kept", "new").error(), CopyFile("other", "kept").error(),
                           RenameOver("other", "kept").error(), RemoveFile("kept").error()}),
              ::testing::Each(Error::kAccessDenied));
  EXPECT_EQ(testing::ReadFile("kept"), "old");
}

TEST_F(Files, RenamesAndCopiesLoseNothing) {
  testing::WriteFile("a", "A");
  testing::WriteFile("b", "B");

  // "B" is the existing b, so a plain rename must not overwrite it.
  EXPECT_EQ(RenameFile("a", "B").error(), Error::kExists);
  EXPECT_EQ(CopyFile("a", "B", IfExists::kFail).error(), Error::kExists);
  // Source and target are one file here; emptying the target first would lose its content.
  EXPECT_TRUE(CopyFile("a", "C:\\A"));
  // A change of case alone is a rename to the same file and not a clash.
  EXPECT_TRUE(RenameFile("a", "A"));
  EXPECT_THAT(ListFiles("C:\\"), ElementsAre("A", "b"));
  EXPECT_EQ(testing::ReadFile("a") + testing::ReadFile("b"), "AB");
}

TEST_F(Files, ABatchPutsItsFilesInPlaceOnlyWhenItCommits) {
  testing::WriteFile("C:\\out\\a.sch", "old");
  testing::WriteFile("C:\\out\\other", "old");
  // A directory under this name makes the replacement below fail at once instead of at the commit.
  ASSERT_TRUE(MakeDirectories("C:\\out\\blocked.sch"));
  {
    // The function picks the paths to hold back; others, such as "other", are written straight
    // away.
    FileBatch batch([](std::string_view path) { return EndsWithNoCase(path, ".sch"); });
    ASSERT_TRUE(ReplaceFile("C:\\out\\a.sch", "first"));
    ASSERT_TRUE(ReplaceFile("C:\\out\\a.sch", "new"));
    ASSERT_TRUE(ReplaceFile("C:\\out\\b.sch", "new"));
    ASSERT_TRUE(ReplaceFile("C:\\out\\other", "new"));
    EXPECT_EQ(ReplaceFile("C:\\out\\blocked.sch", "new").error(), Error::kAccessDenied);
    // Until the commit, ordinary reads see the old state, and new files do not exist.
    EXPECT_EQ(testing::ReadFile("C:\\out\\a.sch"), "old");
    EXPECT_FALSE(FileExists("C:\\out\\b.sch"));
    EXPECT_EQ(testing::ReadFile("C:\\out\\other"), "new");
    // The held content can be reached through the batch, which finds the path in another case too.
    EXPECT_EQ(testing::ReadFile(batch.Pending("c:\\OUT\\A.sch").value()), "new");
    EXPECT_FALSE(batch.Pending("C:\\out\\other"));

    // An empty answer means that nothing failed. The refused blocked.sch had already been reported
    // to its caller.
    EXPECT_THAT(batch.Commit(), ::testing::IsEmpty());
  }
  EXPECT_EQ(testing::ReadFile("C:\\out\\a.sch") + testing::ReadFile("C:\\out\\b.sch"), "newnew");
  {
    // Destroyed without a commit, this batch throws its replacement away.
    const FileBatch dropped([](std::string_view) { return true; });
    ASSERT_TRUE(ReplaceFile("C:\\out\\a.sch", "dropped"));
  }
  EXPECT_EQ(testing::ReadFile("C:\\out\\a.sch"), "new");
  // Neither batch leaves a temporary file behind; blocked.sch is a directory and not listed.
  EXPECT_THAT(ListFiles("C:\\out"), ElementsAre("a.sch", "b.sch", "other"));
}

TEST_F(Files, AFailedReplacementKeepsTheOldFile) {
  testing::WriteFile("f", "old");
  testing::ForkedChild writer([] {
    // The limit cannot be raised again without privileges, so it is set in a child and ends with
    // it.
    const rlimit limit = {100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The signal would end the process by default. Ignored, it lets the write fail with EFBIG,
    // which becomes kDiskFull.
    std::signal(SIGXFSZ, SIG_IGN);
    return static_cast<int>(ReplaceFile("f", std::string(1000, 'x')).error());
  });
  EXPECT_EQ(writer.Wait().code, static_cast<int>(Error::kDiskFull));
  EXPECT_EQ(testing::ReadFile("f"), "old");
}

// A message must say what happened: only a refused permission reads as one.
TEST_F(Files, EachErrorKeepsItsMeaning) {
  const struct {
    int error_number;
    int error;
    std::string_view text;
  } kCases[] = {
      {EACCES, 13, "Permission denied"},
      {EPERM, 13, "Permission denied"},
      {ENOSPC, 28, "No space left on device"},
      {EDQUOT, 28, "No space left on device"},
      {ENOTDIR, 2, "No such file or directory"},
      {ENAMETOOLONG, ENAMETOOLONG, "File name too long"},
      {ELOOP, ELOOP, "Too many levels of symbolic links"},
      {EIO, 5, "Input/output error"},
      {EROFS, 30, "Read-only file system"},
      {EBUSY, 16, "Device or resource busy"},
      {ENOTEMPTY, ENOTEMPTY, "Directory not empty"},
  };
  for (const auto& expected : kCases) {
    const Error error = ErrorFromErrno(expected.error_number);
    EXPECT_EQ(static_cast<int>(error), expected.error) << expected.text;
    EXPECT_EQ(ErrorText(error), expected.text);
  }
  // An unexplained failure must not turn into kNone, which a Result<> takes for success.
  EXPECT_FALSE(Result<>(ErrorFromErrno(0)));
}

TEST_F(Files, OnlyRegularFilesOpen) {
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  // Opening a pipe for reading normally waits for a writer, so it has to be refused without
  // getting stuck.
  EXPECT_EQ(ReadFile("pipe").error(), Error::kAccessDenied);
  EXPECT_EQ(ReadFile("C:\\WINDOWS").error(), Error::kAccessDenied);
  // A missing folder on the way gives the same error as a missing file.
  EXPECT_EQ(ReadFile("missing\\file").error(), Error::kNotFound);
}

}  // namespace
}  // namespace pexin::platform
