#include "msglog/mailbox.h"

#include <unistd.h>

#include "environment/project_manager/project_manager.h"
#include "platform/events.h"
#include "platform/ini.h"
#include "testing/fixture.h"

namespace pexin::mailbox {
namespace {

using ::testing::ElementsAre;

class MailboxTest : public testing::Fixture {
 protected:
  MailboxTest() { testing::LayOutProject(); }

  static std::string Stored(std::string_view key) {
    return platform::ReadIni(testing::kProjectFile, kSection, key, "(missing)");
  }
  static std::vector<std::string> StoredKeys() {
    return platform::ReadIniKeys(testing::kProjectFile, kSection);
  }
};

TEST_F(MailboxTest, ProjectFileFollowsTheProductIni) {
  for (const auto& [value, file] : {std::pair{"D:\\work", "D:\\work\\current.pdf"},
                                    {"D:\\work\\", "D:\\work\\current.pdf"},
                                    {"", "\\current.pdf"}}) {
    platform::WriteIni(kProductIni, "Paths", "PROJECTS", value);
    EXPECT_EQ(ProjectFile(), file);
  }
  platform::RemoveIniKey(kProductIni, "Paths", "PROJECTS");
  EXPECT_EQ(ProjectFile(), "\\PEXIN\\PROJECTS\\current.pdf");
  EXPECT_EQ(ProjectFile(kStatusProjectsDirectory), "\\QUORIN\\PROJECTS\\current.pdf");
}

TEST_F(MailboxTest, LineBreaksInAValueAddNoKeys) {
  const project_manager::ProjectManager manager;
  NotifyManager(0, "one\r\nlid=7\n[project]\r\n", PCM_SENDER_HDL);

  EXPECT_EQ(Stored(kTextKey), "one lid=7 [project]");
  EXPECT_THAT(StoredKeys(), ElementsAre(kTextKey, kCodeKey));
}

TEST_F(MailboxTest, WithoutAManagerOnlyTheRunRequestLeavesKeys) {
  NotifyManager(0, "lost", PCM_SENDER_HDL);
  for (const auto& [command, module] :
       {std::pair{"D:\\TOOLS\\GC.EXE -f x.par", "GC"}, {"plain", "plain"}, {" a\\b c.d", "b c"}}) {
    EXPECT_FALSE(RequestRunProgram(PCM_SENDER_HDL, command));
    EXPECT_EQ(Stored(kModuleKey), module);
  }
  ClearMailboxAndNotify(testing::kProjectFile);
  EXPECT_THAT(StoredKeys(), ElementsAre(kModuleKey, kCommandLineKey));
}

TEST_F(MailboxTest, TheManagerAnswersARunRequestWhenTheProgramHasEnded) {
  const project_manager::ProjectManager manager;

  EXPECT_TRUE(RequestRunProgram(PCM_SENDER_HDL, "touch \"a b\" $(c)"));
  EXPECT_THAT(platform::ListFiles("C:\\"), ElementsAre("$(c)", "a b"));
  EXPECT_FALSE(RequestRunProgram(PCM_SENDER_HDL, "no-such-program.exe"));
}

TEST_F(MailboxTest, TheWaitForAnAnswerEndsWithTheManager) {
  testing::ForkedChild child([] {
    const platform::Window window({.class_name = kProjectManagerClass},
                                  [](const platform::Message&) -> int64_t { _exit(0); });
    return platform::WaitUntil([] { return false; });
  });
  platform::WaitUntil([] { return FindProjectManager() != 0; }, {.interval = std::chrono::milliseconds(5)});

  EXPECT_FALSE(RequestRunProgram(PCM_SENDER_HDL, "tool.exe"));
}

TEST_F(MailboxTest, TheEndOfABuildEmptiesTheMailbox) {
  const testing::RecordingWindow manager({.class_name = kProjectManagerClass});
  RequestFind(manager.handle(), "clk");
  EXPECT_EQ(Stored(kFindKey), "clk");
  ClearMailboxAndNotify(testing::kProjectFile);

  EXPECT_TRUE(StoredKeys().empty());
  EXPECT_THAT(manager.messages(), ElementsAre(platform::Message{WM_PCM_REQUEST, 21, 7},
                                              platform::Message{WM_PCM_REQUEST, 21, 8}));
}

}  // namespace
}  // namespace pexin::mailbox
