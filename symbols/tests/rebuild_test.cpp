// A symbol that is rebuilt over a stored object is cut off, or meets a full disk or an I/O error, at each
// change of the disk in turn. A session that starts afterwards must find the object wholly as before or
// wholly as after an undisturbed rebuild (its symbol, comment, pin numbers, netlist, attributes, package and
// technology together), and its neighbour as it was. Beside it, several processes make one symbol at once.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include "library/objects/tests/samples.h"
#include "library/tests/disk_hook.h"
#include "library/tests/store_fixture.h"
#include "platform/events.h"
#include "platform/system.h"
#include "shared/binary_netlist.h"
#include "symbols/tests/symbols_fixture.h"

namespace pexin::symbols {
namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Disk = testing::DiskStates::Disk;
using State = std::map<std::string, std::string>;

constexpr char kNeighbour[] = "TWO";
constexpr char kNumbers[] = "manufacturer 2 technology 3 package 5";
std::string Netlist(const std::vector<std::string>& inputs, const std::string& output) {
  netlist::BinaryNetlist netlist;
  for (const std::string& input : inputs) netlist.signals.push_back({input, netlist::Direction::Input});
  netlist.signals.push_back({output, netlist::Direction::Output});
  return std::string(platform::AsText(netlist::Encode(netlist).value()));
}

class RebuildTest : public SymbolsFixture {
 protected:
  // The object `name`, rebuilt by `rebuild`, and a neighbour that no rebuild touches.
  // The undisturbed rebuild must leave the object with each of `kept` in its state.
  void Prepare(const char* name, const std::function<int16_t()>& rebuild, const Lines& kept) {
    name_ = name;
    rebuild_ = rebuild;
    testing::WriteFile("D:\\OUT\\NETLIST", "");
    ASSERT_EQ(CreateFromPorts(kNeighbour, "PORT IN A\nPORT OUT Y\n"), 1);
    ASSERT_EQ(LM_PUT_OBJ_COMMENT(work_library_, Key(kNeighbour), "the neighbour"), kLmOk);
    before_ = ReadState();
    original_ = disk_.Read();
    ASSERT_EQ(Run({}), 1);
    after_ = ReadState();
    ASSERT_NE(after_[name_], before_[name_]);
    ASSERT_EQ(after_[kNeighbour], before_[kNeighbour]);
    for (const std::string& part : kept) ASSERT_THAT(after_[name_], ::testing::HasSubstr(part));
  }

  // The pins, comment, numbering, image, netlist, attributes and numbers of each object, as a session that
  // starts now finds them.
  State ReadState() {
    testing::RestartSession();
    State state;
    for (const std::string& name : {name_, std::string(kNeighbour)}) {
      const Symbol symbol = Stored(name.c_str());
      if (symbol.key == 0) {
        state[name] = "none";
        continue;
      }
      std::string pins;
      for (const std::string& pin : symbol.PinNames()) pins += pin + " ";
      const std::string image(platform::AsText(EncodeSymbolImage(symbol.image).value()));
      std::string attributes;
      for (const std::string& attribute : Attributes(name.c_str())) attributes += attribute + " ";
      state[name] = pins + "'" + Comment(name.c_str()) + "' '" + Numbering(name.c_str()) + "' " +
                    std::to_string(std::hash<std::string>()(image)) + " netlist '" + StoredNetlist(name) +
                    "' attributes " + attributes + Numbers(name.c_str());
    }
    LM_CLOSE_ALL_FILES();
    return state;
  }

  std::string StoredNetlist(const std::string& name) {
    constexpr char kCopy[] = "D:\\OUT\\NETLIST";
    platform::RemoveFile(kCopy);
    return LM_GET_NETLIST_FILE(work_library_, name.c_str(), kCopy) == 1 ? testing::ReadFile(kCopy) : "none";
  }

  std::string Numbers(const char* name) {
    LM_OBJ_INFO info = {};
    EXPECT_EQ(LM_GET_OBJ_INFO(work_library_, Key(name), &info), kLmOk) << name;
    return platform::Format("manufacturer %d technology %d package %d", info.manufacturer, info.technology,
                            info.package);
  }

  // Numbers that no rebuild may lose.
  void GiveNumbers(const char* name) {
    ASSERT_EQ(LM_PUT_TECHMAN(work_library_, Key(name), 3 << 16 | 2), kLmOk);
    ASSERT_EQ(LM_ASSIGN_PACKAGE(work_library_, Key(name), 5), kLmOk);
  }

  int16_t Run(testing::DiskHook hook) {
    disk_.Write(original_);
    testing::RestartSession();
    testing::SetDiskHook(std::move(hook));
    const int16_t result = rebuild_();
    testing::SetDiskHook({});
    B_BTRVSTOP();
    return result;
  }

  void ExpectOldOrNew() {
    State found = ReadState();
    EXPECT_THAT(found[name_], AnyOf(before_[name_], after_[name_]));
    EXPECT_EQ(found[kNeighbour], before_[kNeighbour]);
  }

  // A killed process leaves the files as they are at that moment, so one run shows what every kill would
  // leave.
  void KillAtEveryChange() {
    std::vector<Disk> remains;
    Run([&](const testing::DiskChange&) {
      if (Disk disk = disk_.Read(); disk_.IsNew(disk)) remains.push_back(std::move(disk));
      return true;
    });
    ASSERT_GT(remains.size(), 1U);
    for (size_t i = 0; i < remains.size() && !HasFailure(); ++i) {
      SCOPED_TRACE("state " + std::to_string(i));
      disk_.Write(remains[i]);
      ExpectOldOrNew();
    }
  }

  // Each write, rename and unlink fails in turn, as on a full disk or a failing one. A file that was refused
  // stays unwritable and the others do not, so that a later failure cannot hide an ignored one.
  void FailEveryChange() {
    for (const int error : {ENOSPC, EIO}) {
      SCOPED_TRACE(error == EIO ? "I/O error" : "full disk");
      testing::SetDiskError(error);
      FailEveryChangeWith();
    }
    testing::SetDiskError(ENOSPC);
  }

  void FailEveryChangeWith() {
    int failures = 0;
    for (int failing = 1; !HasFailure(); ++failing) {
      SCOPED_TRACE("change " + std::to_string(failing));
      int changes = 0;
      uint64_t refused = 0;
      const int16_t result = Run([&](const testing::DiskChange& change) {
        if (++changes != failing) return refused == 0 || change.inode != refused;
        refused = change.inode;
        return false;
      });
      if (changes < failing) break;
      failures += result == 0;
      if (result == 1) {
        EXPECT_EQ(ReadState(), after_);
      } else {
        ExpectOldOrNew();
      }
    }
    EXPECT_GT(failures, 0);
  }

  std::string name_;
  std::function<int16_t()> rebuild_;
  State before_;
  State after_;
  testing::DiskStates disk_{{"C:\\WINDOWS\\", testing::kWorkLibraryDirectory, "D:\\PORTS\\", "D:\\NEW\\"}};
  Disk original_;
};

class PortFileRebuild : public RebuildTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(CreateFromPorts("ONE", "PORT IN A\nPORT IN B\nPORT OUT Y\n"), 1);
    const int32_t key = Key("ONE");
    ASSERT_EQ(LM_PUT_OBJ_COMMENT(work_library_, key, "one gate"), kLmOk);
    ASSERT_EQ(LM_PUT_PIN_NUMBERING(0, work_library_, key, "   1   2   3", 12), kLmOk);
    ASSERT_EQ(LM_SET_OBJECT_PARAMETER(work_library_, "ONE", "TAG", "VALUE1"), 1);
    GiveNumbers("ONE");
    // An attribute of the symbol and one of the new pin, beside the stored one.
    testing::WriteFile("D:\\PORTS\\ONE.ASX",
                       "property KIND gate\nPORT IN A\nPORT IN B\nPORT IN C\nproperty LOC P3\nPORT OUT Y\n");
    Prepare("ONE", [this] { return CREATESYMBOL(work_library_, "ONE", "D:\\PORTS", "ONE", 0, 0, &changed_); },
            {"'one gate'", ".TAG=VALUE1 .KIND=gate C.LOC=P3", kNumbers});
  }
};

TEST_F(PortFileRebuild, KilledAtAnyChange) { KillAtEveryChange(); }
TEST_F(PortFileRebuild, FailedAtAnyChange) { FailEveryChange(); }

class NetlistRebuild : public RebuildTest {
 protected:
  void SetUp() override {
    const auto create = [this] {
      return CREATENETLISTSYMBOL("D:\\NEW\\BLK.KLR", work_library_, "BLK", "", nullptr, nullptr);
    };
    testing::WriteFile("D:\\NEW\\BLK.KLR", Netlist({"a"}, "b"));
    ASSERT_EQ(create(), 1);
    const int32_t key = Key("BLK");
    ASSERT_EQ(LM_PUT_OBJ_COMMENT(work_library_, key, "a block"), kLmOk);
    ASSERT_EQ(LM_PUT_PIN_NUMBERING(0, work_library_, key, "   7   8", 8), kLmOk);
    ASSERT_EQ(LM_SET_OBJECT_PARAMETER(work_library_, "BLK", "TAG", "VALUE1"), 1);
    GiveNumbers("BLK");
    testing::WriteFile("D:\\NEW\\BLK.KLR", Netlist({"a", "c"}, "b"));
    Prepare("BLK", create,
            {"'a block'", "netlist '" + Netlist({"a", "c"}, "b") + "'", ".TAG=VALUE1", kNumbers});
  }
};

TEST_F(NetlistRebuild, KilledAtAnyChange) { KillAtEveryChange(); }
TEST_F(NetlistRebuild, FailedAtAnyChange) { FailEveryChange(); }

// From the netlist that the object holds, which gained a pin since its symbol was made, with a comment.
class StoredNetlistRebuild : public RebuildTest {
 protected:
  void SetUp() override {
    testing::WriteFile("D:\\NEW\\BLK.KLR", Netlist({"a"}, "b"));
    ASSERT_EQ(CREATENETLISTSYMBOL("D:\\NEW\\BLK.KLR", work_library_, "BLK", "", nullptr, nullptr), 1);
    const int32_t key = Key("BLK");
    ASSERT_EQ(LM_PUT_OBJ_COMMENT(work_library_, key, "a block"), kLmOk);
    ASSERT_EQ(LM_SET_OBJECT_PARAMETER(work_library_, "BLK", "TAG", "VALUE1"), 1);
    GiveNumbers("BLK");
    testing::WriteFile("D:\\NEW\\WIDER.KLR", Netlist({"a", "c"}, "b"));
    ASSERT_EQ(LM_PUT_NETLIST(nullptr, work_library_, key, "D:\\NEW\\WIDER.KLR"), kLmOk);
    Prepare("BLK",
            [this] { return CREATENETLISTSYMBOL(nullptr, work_library_, "BLK", "", "new comment", nullptr); },
            {"'new comment'", "netlist '" + Netlist({"a", "c"}, "b") + "'", ".TAG=VALUE1", kNumbers});
  }
};

TEST_F(StoredNetlistRebuild, KilledAtAnyChange) { KillAtEveryChange(); }
TEST_F(StoredNetlistRebuild, FailedAtAnyChange) { FailEveryChange(); }

// A module-file symbol made again, with replace on, from a module of another width.
class ModuleFileRebuild : public RebuildTest {
 protected:
  static constexpr char kModule[] = "D:\\NEW\\M.MOD";

  static void WriteModule(int width) {
    testing::WriteFile(kModule, platform::Format("symbol m\r\nsymboltemplate counter\r\nattributes\r\n"
                                                 " BUS_WIDTH = %d\r\npins\r\n CLOCK\r\n LOAD\r\n",
                                                 width));
  }

  void SetUp() override {
    platform::WriteIni(testing::kProductIni, "SK_XRV_options", "replace", "true");
    WriteModule(4);
    ASSERT_EQ(CREATELOGIBLOXLID4VL(0, kModule), 1);
    ASSERT_EQ(LM_PUT_OBJ_COMMENT(work_library_, Key("M"), "a module"), kLmOk);
    GiveNumbers("M");
    WriteModule(8);
    Prepare("M", [] { return CREATELOGIBLOXLID4VL(0, kModule); }, {"'a module'", ".BUS_WIDTH=8", kNumbers});
  }
};

TEST_F(ModuleFileRebuild, KilledAtAnyChange) { KillAtEveryChange(); }
TEST_F(ModuleFileRebuild, FailedAtAnyChange) { FailEveryChange(); }

// Each call of four processes at once answers as it would right after the others: no question, no failure,
// and a changed flag only where its port file changed the pins.
using SymbolRace = SymbolsFixture;

struct Answer {
  int16_t result = 0;
  int16_t changed = 0;
  bool asked = false;
  bool refused = false;  // "Cannot ..."
  bool operator==(const Answer&) const = default;
  friend void PrintTo(const Answer& answer, std::ostream* out) {
    *out << platform::Format("%d changed %d%s%s", answer.result, answer.changed, answer.asked ? " asked" : "",
                             answer.refused ? " refused" : "");
  }
};

constexpr int kProcesses = 4;

// A merge puts the pins in its own order.
std::set<std::string> PinsOf(const std::vector<std::string>& pins) { return {pins.begin(), pins.end()}; }

// Each process makes CLASH from the port file in its directory, all at once, and `beside` runs in one more.
std::array<Answer, kProcesses> MakeAtOnce(const std::array<std::string, kProcesses>& directories,
                                          testing::ScriptedUser& user, testing::RecordedLog& log,
                                          const std::function<int()>& beside = {},
                                          int* beside_code = nullptr) {
  LM_CLOSE_ALL_FILES();
  log.messages.clear();
  user.boxes.clear();
  int line[2];
  EXPECT_EQ(pipe(line), 0);
  std::vector<std::unique_ptr<testing::ForkedChild>> children;
  for (const std::string& directory : directories) {
    children.push_back(std::make_unique<testing::ForkedChild>([&] {
      char go = 0;
      if (read(line[0], &go, 1) != 1) return 100;
      int16_t changed = -1;
      const int16_t result = CREATESYMBOL(0, "CLASH", directory.c_str(), "", 0, 0, &changed);
      const bool refused = std::ranges::any_of(
          log.messages, [](const std::string& message) { return message.starts_with("Cannot"); });
      return (result == 1) | (changed == 1) << 1 | !user.boxes.empty() << 2 | refused << 3;
    }));
  }
  std::optional<testing::ForkedChild> other;
  if (beside) {
    other.emplace([&] {
      char go = 0;
      return read(line[0], &go, 1) == 1 ? beside() : 100;
    });
  }
  const int starters = kProcesses + (beside ? 1 : 0);
  EXPECT_EQ(write(line[1], "GOGOGOGO", starters), starters);
  close(line[0]);
  close(line[1]);
  std::array<Answer, kProcesses> answers;
  for (int i = 0; i < kProcesses; ++i) {
    const int code = children[i]->Wait().code;
    answers[i] = {static_cast<int16_t>(code & 1), static_cast<int16_t>(code >> 1 & 1), (code & 4) != 0,
                  (code & 8) != 0};
  }
  if (other) *beside_code = other->Wait().code;
  return answers;
}

TEST_F(SymbolRace, FourProcessesMakingOneSymbolAnswerAsAlone) {
  std::array<std::string, kProcesses> own_files;
  std::set<std::set<std::string>> pin_sets;
  std::set<std::string> first_pins;
  for (int i = 0; i < kProcesses; ++i) {
    own_files[i] = platform::Format("D:\\P%d", i);
    std::string ports;
    std::set<std::string> pins;
    for (int input = 0; input < i + 2; ++input) {
      ports += platform::Format("PORT IN I%d\n", input);
      pins.insert(platform::Format("I%d", input));
    }
    testing::WriteFile(own_files[i] + "\\CLASH.ASX", ports + "PORT OUT Y\n");
    pins.insert("Y");
    if (i == 0) first_pins = pins;
    pin_sets.insert(pins);
  }
  const std::array<std::string, kProcesses> one_file = {own_files[0], own_files[0], own_files[0],
                                                        own_files[0]};

  for (int round = 0; round < 3; ++round) {
    for (const bool stored : {false, true}) {
      SCOPED_TRACE(platform::Format("round %d, %s", round, stored ? "over a stored symbol" : "a new one"));
      if (Key("CLASH") != 0) {
        ASSERT_EQ(LM_DELETE_OBJECT(work_library_, Key("CLASH")), kLmOk);
      }
      if (stored) {
        ASSERT_EQ(CreateFromPorts("CLASH", "PORT IN OLD\n"), 1);
      }

      // Every file changes the pins of whatever the others left.
      const Answer changed{.result = 1, .changed = 1};
      EXPECT_THAT(MakeAtOnce(own_files, user_, log_), ::testing::Each(changed));
      EXPECT_TRUE(pin_sets.contains(PinsOf(Stored("CLASH").PinNames())));

      // Only the first call can find other pins.
      const bool left_as_in_file = PinsOf(Stored("CLASH").PinNames()) == first_pins;
      const std::array<Answer, kProcesses> answers = MakeAtOnce(one_file, user_, log_);
      EXPECT_THAT(answers, ::testing::Each(::testing::Field(&Answer::result, 1)));
      EXPECT_THAT(answers, ::testing::Each(::testing::Field(&Answer::asked, false)));
      EXPECT_THAT(answers, ::testing::Each(::testing::Field(&Answer::refused, false)));
      const auto changes =
          std::ranges::count_if(answers, [](const Answer& answer) { return answer.changed; });
      EXPECT_EQ(changes, left_as_in_file ? 0 : 1);
      EXPECT_EQ(PinsOf(Stored("CLASH").PinNames()), first_pins);
    }
  }
}

// What is shown to the user, each message checked from a second process as it appears: a message box stays
// open for as long as the user likes, so none may keep other processes from writing the library.
class CheckedMessages {
 public:
  explicit CheckedMessages(int16_t library) : library_(library) {
    const INTERACT_SINK sink{this, OnMessage, nullptr};
    INTERACT_SET_SINK(&sink);
  }
  CheckedMessages(const CheckedMessages&) = delete;
  CheckedMessages& operator=(const CheckedMessages&) = delete;
  ~CheckedMessages() { INTERACT_SET_SINK(nullptr); }

  std::vector<std::string> shown;
  std::vector<std::string> shown_while_held;  // only the first: each costs the wait of a busy library

 private:
  static void OnMessage(void* context, const INTERACT_MSG* message) {
    auto& self = *static_cast<CheckedMessages*>(context);
    self.shown.emplace_back(message->text);
    if (!self.shown_while_held.empty()) return;
    const int16_t library = self.library_;
    testing::ForkedChild other([library] {
      // A hold that the child inherits is this process's, not the child's.
      while (LM_HOLD_LIB(library, 0) == kLmOk) {
      }
      return LM_HOLD_LIB(library, 1) == kLmOk ? 0 : 1;
    });
    if (other.Wait().code != 0) self.shown_while_held.emplace_back(message->text);
  }

  int16_t library_;
};

TEST_F(SymbolRace, NoMessageIsShownWhileTheLibraryIsHeld) {
  const struct {
    const char* ports;
    bool read_only;
    int16_t result;
    Lines shown;
  } cases[] = {
      {"PORT IN A\nPORT IN C\n",
       false,
       1,
       {"Different pin names:", "Removed pins:", "    B", "Added pins:", "    C"}},
      {"PORT IN A\nPORT IN C\n",
       true,
       0,
       {"Different pin names:", "Removed pins:", "    B", "Added pins:", "    C",
        "Cannot delete symbol 'S'"}},
      {"property OLD a\x1b"
       "b\nPORT IN A\nPORT IN B\n",
       false,
       1,
       {"Attributes of 'S' not saved: a text is too long or holds a separator in 'OLD'"}},
  };
  for (const auto& [ports, read_only, result, shown] : cases) {
    SCOPED_TRACE(ports);
    if (Key("S") != 0) {
      ASSERT_EQ(LM_DELETE_OBJECT(work_library_, Key("S")), kLmOk);
    }
    ASSERT_EQ(CreateFromPorts("S", "PORT IN A\nPORT IN B\n"), 1);
    if (read_only) {
      ASSERT_EQ(LM_CHANGE_ACS_MODE(work_library_, kLmReadOnly, nullptr), kLmOk);
    }
    LM_CLOSE_ALL_FILES();
    {
      CheckedMessages messages(work_library_);
      EXPECT_EQ(CreateFromPorts("S", ports), result);
      EXPECT_EQ(messages.shown, shown);
      EXPECT_THAT(messages.shown_while_held, IsEmpty());
    }
    ASSERT_EQ(LM_CHANGE_ACS_MODE(work_library_, kLmReadWrite, nullptr), kLmOk);
  }
  EXPECT_THAT(user_.boxes, IsEmpty());
}

// A library that another process moves or renames meanwhile is held in its new place.
TEST_F(SymbolRace, SymbolsBesideAMoveOrARenameAnswerAsAlone) {
  std::array<std::string, kProcesses> own_files;
  for (int i = 0; i < kProcesses; ++i) {
    own_files[i] = platform::Format("D:\\P%d", i);
    std::string ports;
    for (int input = 0; input < i + 2; ++input) ports += platform::Format("PORT IN I%d\n", input);
    testing::WriteFile(own_files[i] + "\\CLASH.ASX", ports + "PORT OUT Y\n");
  }
  testing::WriteFile("D:\\MV\\README", "");
  const int16_t library = work_library_;
  const std::pair<std::function<int()>, std::function<LM_STATUS()>> relocations[] = {
      {[library] { return static_cast<int>(LM_MOVE_LIB(library, "D:\\MV\\")); },
       [library] { return LM_MOVE_LIB(library, testing::kWorkLibraryDirectory); }},
      {[library] { return static_cast<int>(LM_RENAME_LIB(library, "RENAMED")); },
       [library] { return LM_RENAME_LIB(library, "DEMO"); }},
  };
  for (const auto& [relocate, back] : relocations) {
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(
          platform::Format("%s, round %d", &relocate == &relocations[0].first ? "move" : "rename", round));
      if (Key("CLASH") != 0) {
        ASSERT_EQ(LM_DELETE_OBJECT(work_library_, Key("CLASH")), kLmOk);
      }
      int relocated = -1;
      const Answer changed{.result = 1, .changed = 1};
      EXPECT_THAT(MakeAtOnce(own_files, user_, log_, relocate, &relocated), ::testing::Each(changed));
      EXPECT_THAT(relocated, AnyOf(kLmOk, kLmLocked));
      LM_CLOSE_ALL_FILES();
      if (relocated == kLmOk) {
        ASSERT_EQ(back(), kLmOk);
      }
    }
  }
}

// With a display the library manager's question stays open for as long as the user likes; meanwhile another
// process writes the library at once.
TEST_F(SymbolRace, AWriteBesideAnOpenQuestionAnswersAtOnce) {
  platform::SetEnvironmentVariable("PEXIN_BUSY_WAIT", "2000");
  ASSERT_EQ(CreateFromPorts("N", "PORT IN A\nPORT OUT Y\n"), 1);
  const int32_t neighbour = Key("N");
  // A block without a symbol image.
  testing::WriteFile("D:\\X.BLK", library::samples::Block{.symbol = {.pins = {}}, .netlist = "n"}.Bytes());
  char name[kLmNameSize] = "X";
  int32_t key = 0;
  ASSERT_EQ(LM_PUT_BLOCK_F(nullptr, work_library_, name, nullptr, "D:\\X.BLK", &key), kLmOk);
  LM_CLOSE_ALL_FILES();

  // Started before anything is locked, so that it inherits none of this process's locks; it writes once it
  // is told to, while the question is open.
  int go[2];
  int answer[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(answer), 0);
  const int16_t library = work_library_;
  testing::ForkedChild other([&] {
    char byte = 0;
    if (read(go[0], &byte, 1) != 1) return 100;
    const auto status = static_cast<char>(LM_PUT_OBJ_COMMENT(library, neighbour, "beside"));
    return write(answer[1], &status, 1) == 1 ? 0 : 101;
  });
  struct Display : testing::ScriptedUser {
    platform::Answer ShowMessage(const platform::MessageBoxRequest& request) override {
      ScriptedUser::ShowMessage(request);
      EXPECT_EQ(write(go, "!", 1), 1);
      char status = -1;
      // At most a few times as long as a write beside a held library would wait.
      platform::WaitUntil([&] { return read(answer, &status, 1) == 1; },
                          {.descriptors = {answer}, .timeout = std::chrono::seconds(10)});
      answers_beside.push_back(status);
      return platform::Answer::kOk;
    }
    int go = -1;
    int answer = -1;
    std::vector<int> answers_beside;
  } display;
  display.go = go[1];
  display.answer = answer[0];
  fcntl(answer[0], F_SETFL, O_NONBLOCK);
  const platform::ScopedUserInterface installed(display);
  EXPECT_EQ(CreateFromPorts("X", "PORT IN B\n"), 1);
  EXPECT_THAT(display.BoxTexts(), ElementsAre("Object 'X' already exists. Overwrite it ?"));
  EXPECT_THAT(display.answers_beside, ElementsAre(kLmOk));
  EXPECT_EQ(Comment("N"), "beside");
  EXPECT_EQ(Stored("X").PinNames(), Lines{"B"});
  EXPECT_EQ(other.Wait().code, 0);
  for (const int end : {go[0], go[1], answer[0], answer[1]}) close(end);
}

// One process holds the library in front and then writes in the work library, while CREATESYMBOL holds the
// work library and then deletes the symbol that it moves from the library in front: each waits for the other,
// and both answer once the busy wait is over.
TEST_F(SymbolRace, HoldsThatWaitForEachOtherBothAnswer) {
  platform::SetEnvironmentVariable("PEXIN_BUSY_WAIT", "1000");
  const int16_t front = AddLibraryInFront();
  ASSERT_EQ(CreateFromPorts("M0", "PORT IN A\nPORT OUT Y\n", front), 1);
  ASSERT_EQ(CreateFromPorts("N", "PORT IN A\nPORT OUT Y\n"), 1);
  const int32_t neighbour = Key("N");
  testing::WriteFile("D:\\PORTS\\M0.ASX", "PORT IN A\nPORT IN B\nPORT OUT Y\n");
  LM_CLOSE_ALL_FILES();
  LM_LIB_INFO info{};
  ASSERT_EQ(LM_GET_LIB_INFO(front, &info), kLmOk);
  struct stat header {};
  ASSERT_EQ(stat(testing::HostPath(std::string(info.directory) + info.name + ".HDR").c_str(), &header), 0);
  const std::string inode = ":" + std::to_string(header.st_ino) + " ";

  int ready[2];
  int go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const int16_t work = work_library_;
  testing::ForkedChild holder([&] {
    if (LM_HOLD_LIB(front, 1) != kLmOk) return 100;
    char byte = '!';
    if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) return 101;
    return static_cast<int>(LM_PUT_OBJ_COMMENT(work, neighbour, "beside"));
  });
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  testing::ForkedChild maker([&] {
    int16_t changed = 0;
    return static_cast<int>(CREATESYMBOL(0, "M0", "D:\\PORTS", "M0", 0, 0, &changed));
  });
  // The symbol waits for the library in front, as the kernel's table of locks shows.
  EXPECT_TRUE(platform::WaitUntil(
      [&] {
        std::ifstream locks("/proc/locks");
        std::string line;
        bool waiting = false;
        while (std::getline(locks, line))
          waiting =
              waiting || (line.find("->") != std::string::npos && line.find(inode) != std::string::npos);
        return waiting;
      },
      {.interval = std::chrono::milliseconds(1), .timeout = std::chrono::seconds(10)}));
  ASSERT_EQ(write(go[1], "!", 1), 1);
  EXPECT_THAT(holder.Wait().code, AnyOf(kLmOk, kLmLocked));
  EXPECT_THAT(maker.Wait().code, AnyOf(0, 1));
  for (const int end : {ready[0], ready[1], go[0], go[1]}) close(end);
  // Nothing is lost: the new symbol is stored, and the old one is gone or still in front.
  EXPECT_EQ(Stored("M0").PinNames().size(), 3U);
}

}  // namespace
}  // namespace pexin::symbols
