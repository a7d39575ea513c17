#include "environment/project_manager/project_manager.h"
#include "platform/ini.h"
#include "shared/msglog.h"
#include "testing/fixture.h"

namespace pexin::msglog {
namespace {

using project_manager::StatusLine;
using ::testing::ElementsAre;

class MessageLogTest : public testing::Fixture {
 protected:
  MessageLogTest() {
    testing::LayOutProject();
    manager_.on_status = [this](const StatusLine& line) { lines_.push_back(line); };
  }

  project_manager::ProjectManager manager_;
  std::vector<StatusLine> lines_;
};

TEST_F(MessageLogTest, EntriesGetThePrefixOfTheirTypeAndNoLineEnd) {
  for (uint32_t type = 0; type <= 6; ++type) WriteMessageToLog(type, type == LOG_WR ? "open " : "x\n");

  EXPECT_EQ(testing::ReadFile("Q48.log"), "ER: x\r\nWR: open CM: x\r\nI1: x\r\nI2: x\r\nI3: x\r\nx\r\n");
  EXPECT_TRUE(platform::ReadIniKeys(testing::kProjectFile, mailbox::kSection).empty());
}

TEST_F(MessageLogTest, PiecesWaitForTheirLineFeed) {
  WriteStringToLog("ab");
  EXPECT_FALSE(platform::FileExists("Q48.log"));
  WriteStringToLog("c\n\nd\nrest");
  EXPECT_EQ(testing::ReadFile("Q48.log"), "CM: abc\r\nCM: \r\nCM: d\r\n");
}

TEST_F(MessageLogTest, MessagesReachANamedManagerEvenWithoutALogFile) {
  ASSERT_TRUE(platform::MakeDirectory("Q48.log"));
  Q48Log_SetPCMHwnd(manager_.window());
  WriteMessageToLog(LOG_WR, "careful\n");
  WriteMessageToLog(0xFFFFFFFF, "odd");
  Q48Log_SetPCMHwnd(0);
  WriteMessageToLog(LOG_ER, "unheard");

  EXPECT_THAT(lines_,
              ElementsAre(StatusLine{PCM_SENDER_FSM, 1, "careful"}, StatusLine{PCM_SENDER_FSM, -1, "odd"}));
}

}  // namespace
}  // namespace pexin::msglog
