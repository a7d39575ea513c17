#include "platform/window.h"

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "platform/events.h"
#include "platform/format.h"
#include "platform/user_interface.h"
#include "testing/fixture.h"

namespace pexin::platform {
namespace {

using Windows = testing::Fixture;

// Another process with one window of the class "Peer".
class Peer {
 public:
  explicit Peer(const MessageHandler& handler)
      : child_([&] {
          const Window window({.class_name = "Peer", .title = "Title", .rect = {1, 2, 3, 4}}, handler);
          return WaitUntil([] { return false; }) ? 0 : 1;
        }) {
    WaitUntil([this] { return (handle_ = FindWindow("PEER")) != 0; },
              {.interval = std::chrono::milliseconds(1)});
  }

  WindowHandle handle() const { return handle_; }

 private:
  testing::ForkedChild child_;
  WindowHandle handle_ = 0;
};

TEST_F(Windows, ASendBringsItsDataAndReturnsTheAnswer) {
  const Peer peer(
      [](const Message& message) { return message.first + std::ssize(message.data) + message.data.back(); });

  EXPECT_EQ(InfoOf(peer.handle())->rect, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(Send(peer.handle(), {.first = -1, .data = Bytes(kMaxMessageData, 7)}), kMaxMessageData + 6);
  EXPECT_EQ(Send(peer.handle(), {.data = Bytes(kMaxMessageData + 1)}), std::nullopt);
}

TEST_F(Windows, ASendReturnsWhenThePeerDies) {
  const Peer peer([](const Message&) { return raise(SIGKILL); });

  EXPECT_EQ(Send(peer.handle(), {}), std::nullopt);
  EXPECT_TRUE(
      WaitUntil([&] { return !IsWindow(peer.handle()); }, {.interval = std::chrono::milliseconds(1)}));
  EXPECT_EQ(FindWindow("Peer"), 0);
}

TEST_F(Windows, AWaitingSenderServesSendsButNotPosts) {
  std::vector<MessageId> seen;
  const Window own({}, [&](const Message& message) {
    seen.push_back(message.id);
    return 41;
  });
  const Peer peer([&](const Message&) {
    Post(own.handle(), {.id = 1});
    return Send(own.handle(), {.id = 2}).value_or(0) + 1;
  });

  EXPECT_EQ(Send(peer.handle(), {}), 42);
  EXPECT_EQ(seen, std::vector<MessageId>{2});
  PumpEvents();
  EXPECT_EQ(seen, (std::vector<MessageId>{2, 1}));
}

TEST_F(Windows, PostsOutliveTheirSenderAndKeepTheirOrder) {
  const testing::RecordingWindow window;
  ASSERT_NE(RegisterMessage("earlier"), 0U);
  testing::ForkedChild sender([&] {
    for (int i = 0; i < 100; ++i) Post(window.handle(), {.id = RegisterMessage("DONE"), .first = i});
    return 0;
  });
  sender.Wait();

  ASSERT_EQ(window.messages().size(), 100U);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(window.messages()[i], (Message{.id = 0xC001, .first = i}));
  EXPECT_EQ(RegisterMessage("done"), 0xC001U);
}

TEST_F(Windows, ADirectoryThatOthersCanEnterIsNotUsed) {
  const std::string directory = Format("%s/.windows-%u", home_.host_path(), geteuid());
  ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
  ASSERT_EQ(chmod(directory.c_str(), 0755), 0);
  EXPECT_EQ(Window(WindowInfo()).handle(), 0);
}

TEST_F(Windows, ControlsAreFoundByIdAndGoWithTheirOwner) {
  const Window dialog({.class_name = "Dialog"});
  Window list({.class_name = std::string(kListBoxClass), .parent = dialog.handle(), .control_id = 7});
  const WindowHandle handle = list.handle();

  EXPECT_EQ(FindControl(dialog.handle(), 7), handle);
  EXPECT_EQ(FindWindow(kListBoxClass), 0);
  list = Window();
  EXPECT_EQ(StateOf(handle), nullptr);
  EXPECT_FALSE(Post(handle, {}));
}

TEST(UserInterface, WithoutAReachableDisplayNothingBlocks) {
  unsetenv("QT_QPA_PLATFORM");
  setenv("DISPLAY", ":31999", 1);
  ::testing::internal::CaptureStderr();

  EXPECT_EQ(User().ShowMessage({.caption = "Ask", .text = "Overwrite?", .buttons = Buttons::kYesNo}),
            Answer::kNo);
  EXPECT_EQ(User().ChooseFiles({}), std::nullopt);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Ask: Overwrite? [No]\n");
}

}  // namespace
}  // namespace pexin::platform
