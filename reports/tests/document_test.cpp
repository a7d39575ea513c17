/*
 * Drives a document and its view through opening, saving, the recent files and sending, with files
 * on the test's drives. Answers and file names are queued in user_ before the call that asks for
 * them, and the boxes shown are read from it afterwards. Most tests start from OpenEdited, which
 * leaves "xold" in the view, "old" on disk and the view modified.
 */
#include "reports/app/document.h"

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "platform/events.h"
#include "platform/path.h"
#include "platform/system.h"
#include "reports/app/profile.h"
#include "reports/tests/editor_fixture.h"

namespace pexin::reports {
namespace {

using platform::Answer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ReadFile;
using testing::WriteFile;

class Document : public EditorFixture {
 protected:
  void OpenEdited(const std::string& path) {
    WriteFile(path, "old");
    document_.OpenCommandLine(path);
    Type("x");
  }

  CReportvuDoc document_{view_};
};

TEST_F(Document, StartsWithTwoEmptyLinesAndAsksForAName) {
  EXPECT_EQ(document_.Title(), "Repvu");
  // No file name is queued yet, so the question for one goes unanswered and Save fails.
  EXPECT_FALSE(document_.Save());
  user_.file_choices = {{{"D:\\new.txt"}}};
  EXPECT_TRUE(document_.Save());
  EXPECT_EQ(ReadFile("D:\\new.txt"), "\r\n\r\n");
  EXPECT_EQ(document_.Title(), "new.txt");
}

TEST_F(Document, OpensRelativeAndHostPathsAndGoesToTheirDirectory) {
  WriteFile("C:\\my logs\\a b.log", "text");
  for (const std::string& path : {std::string("my logs\\a b.log"), std::string("my logs/a b.log"),
                                  testing::HostPath("C:\\my logs\\a b.log")}) {
    // Opening moves to the file's directory, so each relative path needs the start directory
    // again. New empties the view, so that the text found afterwards comes from this path.
    platform::ChangeDirectory("C:\\");
    document_.New();
    document_.OpenCommandLine(path);
    EXPECT_EQ(Text(), "text") << path;
    EXPECT_EQ(platform::CurrentDirectory(), "C:\\my logs") << path;
  }
}

TEST_F(Document, AFileThatCannotBeReadLeavesTheText) {
  OpenEdited("C:\\a.log");
  // The second opens, and fails when it is read.
  for (const char* path : {"C:\\missing.log", "/proc/self/mem"}) {
    user_.boxes.clear();
    document_.OpenCommandLine(path);
    // Exactly one box: the edit in the view must not lead to a question about saving as well.
    EXPECT_THAT(user_.BoxTexts(), ElementsAre(HasSubstr("Cannot open")));
    EXPECT_EQ(Text(), "xold");
    EXPECT_EQ(document_.path(), "C:\\a.log");
    EXPECT_TRUE(view_.IsModified());
  }
}

TEST_F(Document, AFileTooLargeForMemoryIsShownInPartAndUntitled) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "The sanitizer's allocator ends the process when memory runs out.";
#endif
  constexpr int kLines = 4'000'000;
  WriteFile("C:\\huge.log", "first" + std::string(kLines, '\n'));
  const rlim_t pages_in_use = platform::LeadingInteger(ReadFile("Z:\\proc\\self\\statm"));
  // The first number in statm is the address space in pages. Another 24 MiB leaves about six bytes
  // for each of the four million lines, too few for their objects.
  const rlim_t limit = pages_in_use * getpagesize() + (24 << 20);
  const rlimit address_space = {limit, limit};
  ASSERT_EQ(setrlimit(RLIMIT_AS, &address_space), 0);

  document_.OpenCommandLine("C:\\huge.log");
  EXPECT_THAT(user_.BoxTexts(), ElementsAre(HasSubstr("memory")));
  EXPECT_EQ(view_.Lines()[0].text, "first");
  EXPECT_LT(view_.LineCount(), kLines);
  // Without a path, Save asks for a name, so the partial text does not replace the whole file
  // unnoticed.
  EXPECT_EQ(document_.path(), "");
}

TEST_F(Document, AsksBeforeChangesAreDropped) {
  const struct {
    Answer answer;
    const char* text;
    const char* file;
  } kCases[] = {
      {Answer::kCancel, "xold", "old"}, {Answer::kNo, "\n", "old"}, {Answer::kYes, "\n", "xold\r\n"}};
  for (const auto& [answer, text, file] : kCases) {
    OpenEdited("C:\\a.log");
    user_.answers = {answer};
    document_.New();
    EXPECT_EQ(user_.boxes.back().text, "Save changes to a.log?");
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(ReadFile("C:\\a.log"), file);
  }
}

TEST_F(Document, AFailedSaveStaysModifiedAndKeepsTheFile) {
  OpenEdited("C:\\a.log");
  // The read-only file makes the save ask for another name, and the one queued lies in a directory
  // that does not exist.
  platform::SetReadOnly("C:\\a.log", true);
  user_.answers = {Answer::kYes};
  user_.file_choices = {{{"C:\\nowhere\\b.log"}}};
  EXPECT_FALSE(document_.SaveModified());
  EXPECT_THAT(user_.boxes.back().text, HasSubstr("Cannot save C:\\nowhere\\b.log"));
  EXPECT_TRUE(view_.IsModified());
  EXPECT_EQ(document_.path(), "C:\\a.log");
  EXPECT_EQ(ReadFile("C:\\a.log"), "old");
}

TEST_F(Document, RemembersTheLastFourFiles) {
  for (const std::string path : {"C:\\1", "C:\\2", "C:\\3", "C:\\4", "C:\\5", "C:\\3"}) {
    WriteFile(path, "");
    document_.OpenCommandLine(path);
  }
  // The fifth file pushed out the first; opening 3 again moved it to the front instead of listing
  // it twice.
  EXPECT_THAT(RecentFiles(), ElementsAre("C:\\3", "C:\\5", "C:\\4", "C:\\2"));
  platform::RemoveFile("C:\\5");
  // A file that is gone loses its entry when it is chosen.
  document_.OpenRecent("C:\\5");
  EXPECT_THAT(RecentFiles(), ElementsAre("C:\\3", "C:\\4", "C:\\2"));
}

TEST_F(Document, SendAttachesTheTextAsItIsNow) {
  platform::SetEnvironmentVariable("PATH", testing::HostPath("D:\\"));
  EXPECT_FALSE(CReportvuDoc::CanSend());
  // Stands in for the mail program: it moves its second argument, the attachment, into its own
  // directory. The path of mv is written out because PATH holds only D:\.
  WriteFile("D:\\xdg-email", "#!/bin/sh\nexec /bin/mv \"$2\" \"${0%/*}\"\n");
  std::filesystem::permissions(testing::HostPath("D:\\xdg-email"), std::filesystem::perms::owner_all);
  platform::SetEnvironmentVariable("TMPDIR", home_.host_path());
  ASSERT_TRUE(CReportvuDoc::CanSend());

  OpenEdited("C:\\a b.log");
  document_.Send();
  using namespace std::chrono_literals;
  // Another process moves the file, so its arrival has to be awaited.
  ASSERT_TRUE(platform::WaitUntil([] { return platform::FileExists("D:\\a b.log"); },
                                  {.interval = 10ms, .timeout = 60s}));
  EXPECT_EQ(ReadFile("D:\\a b.log"), "xold\r\n");
  EXPECT_EQ(ReadFile("C:\\a b.log"), "old");
  EXPECT_TRUE(view_.IsModified());
}

}  // namespace
}  // namespace pexin::reports
