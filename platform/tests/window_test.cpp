/*
 * Tests windows and the messages between them across process boundaries, mostly with a forked peer
 * that owns one window and answers from its handler. The tests cover synchronous sends, queued
 * posts, registered message names, the directory holding window records and sockets, and controls.
 * Both sides handle messages only while they wait or pump events, which is why the order of
 * waiting and pumping decides what arrives when. The last test covers dialogs without a display.
 */
#include "platform/window.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <set>

#include "platform/events.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/user_interface.h"
#include "testing/fixture.h"

namespace pexin::platform {
namespace {

using Windows = testing::Fixture;

// Another process with one window, of the class "Peer" unless another is given.
class Peer {
 public:
  // The child creates its window and then serves messages inside a wait that has no end condition.
  // Meanwhile the parent polls by class name, in upper case as names match without case, so the
  // handle is normally known when the constructor returns.
  explicit Peer(const MessageHandler& handler, const std::string& class_name = "Peer")
      : child_([&] {
          const Window window({.class_name = class_name, .title = "Title", .rect = {1, 2, 3, 4}}, handler);
          return WaitUntil([] { return false; }) ? 0 : 1;
        }) {
    WaitUntil([&] { return (handle_ = FindWindow(ToUpper(class_name))) != 0; },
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
  // The handler adds first, the data size and the last byte: -1 + kMaxMessageData + 7. One byte
  // more than the limit is refused on the next line.
  EXPECT_EQ(Send(peer.handle(), {.first = -1, .data = Bytes(kMaxMessageData, 7)}), kMaxMessageData + 6);
  EXPECT_EQ(Send(peer.handle(), {.data = Bytes(kMaxMessageData + 1)}), std::nullopt);
}

TEST_F(Windows, ASendReturnsWhenThePeerDies) {
  // The peer dies while handling the message, so no answer can come and the sender must notice the
  // death instead.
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
  // The peer is forked after the window is created, so its copy of the handle is already valid.
  const Peer peer([&](const Message&) {
    Post(own.handle(), {.id = 1});
    return Send(own.handle(), {.id = 2}).value_or(0) + 1;
  });

  // While this send waits, the window here answers the peer's nested send with 41, and the peer
  // adds 1. The post was issued earlier but stays queued until events are pumped.
  EXPECT_EQ(Send(peer.handle(), {}), 42);
  EXPECT_EQ(seen, std::vector<MessageId>{2});
  PumpEvents();
  EXPECT_EQ(seen, (std::vector<MessageId>{2, 1}));
}

TEST_F(Windows, PostsOutliveTheirSenderAndKeepTheirOrder) {
  const testing::RecordingWindow window;
  ASSERT_NE(RegisterMessage("earlier"), 0U);
  testing::ForkedChild sender([&] {
    // The sender registers the name in its own process. All posts must still carry 0xC001, the
    // number that the other spelling gives here afterwards, so registration is shared between
    // processes and ignores case.
    for (int i = 0; i < 100; ++i) Post(window.handle(), {.id = RegisterMessage("DONE"), .first = i});
    return 0;
  });
  // The sender has ended before the messages are looked at, so none of them may depend on it still
  // running.
  sender.Wait();

  ASSERT_EQ(window.messages().size(), 100U);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(window.messages()[i], (Message{.id = 0xC001, .first = i}));
  EXPECT_EQ(RegisterMessage("done"), 0xC001U);
}

TEST_F(Windows, ADirectoryThatOthersCanEnterIsNotUsed) {
  const std::string directory = Format("%s/.windows-%u", home_.host_path(), geteuid());
  ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
  // The mode is set separately because mkdir's is reduced by the umask, and 0755 must hold
  // exactly. No window is created then, which shows as handle 0.
  ASSERT_EQ(chmod(directory.c_str(), 0755), 0);
  EXPECT_EQ(Window(WindowInfo()).handle(), 0);
}

TEST_F(Windows, ARegisteringProcessRemovesWhatEndedProcessesLeftBehind) {
  const std::string directory = Format("%s/.windows-%u", home_.host_path(), geteuid());
  const auto entries = [&] {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      const std::string name = entry.path().filename();
      if (name.starts_with("window-") || name.starts_with("port-")) names.insert(name);
    }
    return names;
  };
  const Peer living([](const Message&) { return 5; });
  // Process 1 lives as long as the system, and is another user's unless the tests run as root.
  ASSERT_TRUE(Descriptor(open((directory + "/port-1-0").c_str(), O_CREAT | O_WRONLY, 0600)).valid());
  // Taken before the other peers exist, this set holds the living peer's files and the port named
  // after process 1, all of which must survive.
  const std::set<std::string> of_the_living = entries();

  std::optional<Peer> killed(
      std::in_place, [](const Message&) { return 0; }, "Killed");
  std::optional<Peer> forgotten(
      std::in_place, [](const Message&) { return 0; }, "Forgotten");
  const std::string forgotten_record = Format("%s/window-%d", directory, forgotten->handle());
  killed.reset();
  forgotten.reset();
  // As when the handles have gone round and a new window has taken this one's: nothing names its socket.
  ASSERT_EQ(unlink(forgotten_record.c_str()), 0);
  // The killed peer leaves a window record and a port, the forgotten one just its port, as its
  // record was unlinked: three in all.
  ASSERT_EQ(entries().size(), of_the_living.size() + 3);

  const Window window({.class_name = "New"});
  std::set<std::string> left = entries();
  // This process's own port is left out of the comparison, since only the start of its name is
  // predicted here.
  std::erase_if(left, [](const std::string& name) { return name.starts_with(Format("port-%d-", getpid())); });
  std::set<std::string> expected = of_the_living;
  expected.insert(Format("window-%d", window.handle()));
  EXPECT_EQ(left, expected);
  EXPECT_EQ(Send(living.handle(), {}), 5);
}

TEST_F(Windows, ControlsAreFoundByIdAndGoWithTheirOwner) {
  const Window dialog({.class_name = "Dialog"});
  Window list({.class_name = std::string(kListBoxClass), .parent = dialog.handle(), .control_id = 7});
  const WindowHandle handle = list.handle();

  EXPECT_EQ(FindControl(dialog.handle(), 7), handle);
  // A control has a class like other windows, but a search by class must not return it.
  EXPECT_EQ(FindWindow(kListBoxClass), 0);
  // Assigning an empty Window destroys the list box, after which its handle is no longer known.
  list = Window();
  EXPECT_EQ(StateOf(handle), nullptr);
  EXPECT_FALSE(Post(handle, {}));
}

TEST(UserInterface, WithoutAReachableDisplayNothingBlocks) {
  // This variable could select a Qt platform that needs no display, so it is cleared before
  // DISPLAY is pointed at a server assumed absent.
  unsetenv("QT_QPA_PLATFORM");
  setenv("DISPLAY", ":31999", 1);
  ::testing::internal::CaptureStderr();

  // Without anyone to ask, the call must return at once with the declining answer and report the
  // question on stderr.
  EXPECT_EQ(User().ShowMessage({.caption = "Ask", .text = "Overwrite?", .buttons = Buttons::kYesNo}),
            Answer::kNo);
  EXPECT_EQ(User().ChooseFiles({}), std::nullopt);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Ask: Overwrite? [No]\n");
}

}  // namespace
}  // namespace pexin::platform
