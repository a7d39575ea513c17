/*
 * Checks how CREATENETLISTSYMBOL turns a binary netlist into a library symbol, by way of a port
 * file with the extension .ASX. The fixture writes a sample netlist to disk and keeps its bytes,
 * so that a test can compare them with what the library gives back. Create starts from a file when
 * it gets a path; with nullptr it starts from the netlist stored with the object, which has to be
 * put there first. Messages are collected until TakeMessages fetches them, which also clears them
 * for the next step.
 */
#include "library/objects/tests/samples.h"
#include "platform/path.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shared/binary_netlist.h"
#include "shared/interact.h"
#include "shared/memory.h"
#include "shared/tieup.h"
#include "symbols/tests/symbols_fixture.h"

namespace pexin::symbols {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class NetlistSymbol : public SymbolsFixture {
 protected:
  // The directory has a dot as well, so a search for the extension has to stop at the last path
  // separator.
  static constexpr char kPath[] = "D:\\V1.2\\ADDER.KLR";

  NetlistSymbol() {
    platform::MakeDirectories("D:\\TMP");
    // Temporary files go into a directory of their own, where NoTemporaryFilesAreLeft can notice
    // one that stays behind.
    platform::SetEnvironmentVariable("TMPDIR", testing::HostPath("D:\\TMP"));
    netlist::BinaryNetlist adder;
    // These two signals have a direction and become the pins A and S. The 6998 that follow share
    // one name, are given no direction and yield no pins.
    adder.signals = {{"a", netlist::Direction::Input}, {"s", netlist::Direction::Output}};
    adder.signals.resize(7000, {"internal"});  // More than two pieces of a copy.
    netlist_ = platform::AsText(netlist::Encode(adder).value());
    testing::WriteFile(kPath, netlist_);
  }

  int16_t Create(const char* file, const char* name = "ADDER", const char* comment = nullptr) const {
    return CREATENETLISTSYMBOL(file, work_library_, name, "", comment, nullptr);
  }

  // The file is read only after a result of 1, so an OUT.KLR from an earlier call is not taken for
  // the stored netlist.
  std::string StoredNetlist() const {
    return LM_GET_NETLIST_FILE(work_library_, "ADDER", "D:\\OUT.KLR") == 1 ? testing::ReadFile("D:\\OUT.KLR")
                                                                           : "";
  }

  // An object whose symbol no longer has the pins of its netlist.
  void StoreOutdatedSymbol() {
    // The symbol has the single pin A while its netlist has a and s, so a rebuild has to report S
    // as added. KEPT shows whether attributes survive that rebuild.
    ASSERT_EQ(CreateFromPorts("ADDER", "property KEPT 50\nPORT IN A\n"), 1);
    ASSERT_EQ(LM_PUT_NETLIST(nullptr, work_library_, Stored("ADDER").key, kPath), kLmOk);
  }

  static std::string Encoded(std::vector<netlist::Signal> signals) {
    netlist::BinaryNetlist netlist;
    netlist.signals = std::move(signals);
    return std::string(platform::AsText(netlist::Encode(netlist).value()));
  }

  // A directory can be removed only when it is empty, so the removal is itself the check. It is
  // gone afterwards, which is why tests call this last.
  static bool NoTemporaryFilesAreLeft() { return static_cast<bool>(platform::RemoveDirectory("D:\\TMP")); }

  std::string netlist_;
};

TEST_F(NetlistSymbol, IsMadeFromAFileAndThenFromTheStoredNetlist) {
  const testing::RecordingWindow listener;
  TIEUP_SET_WINDOW(tieup::kSymbolListenerWindow, static_cast<uint16_t>(listener.handle()));
  ASSERT_EQ(Create(kPath, "ADDER", "adds"), 1);
  EXPECT_THAT(user_.wait_cursor, ElementsAre(true, false));
  EXPECT_TRUE(platform::FileExists("D:\\V1.2\\ADDER.ASX"));
  EXPECT_EQ(StoredNetlist(), netlist_);
  // Without a file the pins come from the netlist that the first call stored. They are the same,
  // so the object is kept.
  ASSERT_EQ(Create(nullptr), 1);
  EXPECT_EQ(StoredNetlist(), netlist_);
  EXPECT_THAT(TakeMessages(), IsEmpty());
  EXPECT_THAT(log_.Texts(), IsEmpty());

  const Symbol symbol = Stored("ADDER");
  EXPECT_THAT(symbol.PinNames(), ElementsAre("A", "S"));
  // The key is read after both calls and both messages carry it: the second call kept the object
  // and still told the listener.
  const platform::Message created{.id = 0x046A, .first = work_library_, .second = symbol.key};
  EXPECT_THAT(listener.messages(), ElementsAre(created, created));
  void* model = nullptr;
  ASSERT_EQ(LM_GET_PIN_DESCRIPTORS(work_library_, symbol.key, &model), kLmOk);
  // The second call gave no comment, which leaves the one from the first in place.
  EXPECT_STREQ(static_cast<LM_MODEL_HEADER*>(model)->comment, "adds");
  FREE_MEM(model);
  EXPECT_TRUE(NoTemporaryFilesAreLeft());
}

TEST_F(NetlistSymbol, ANetlistWithoutExtensionHasItsPortFileBeside) {
  // The path has 164 characters and its only dot is in V1.2. The extension must be appended here,
  // not put in place of what follows that dot.
  const std::string path = std::string("D:\\V1.2\\") + std::string(150, 'd') + "\\ADDER";
  testing::WriteFile(path, netlist_);
  ASSERT_EQ(Create(path.c_str()), 1);
  EXPECT_TRUE(platform::FileExists(path + ".ASX"));
  EXPECT_EQ(StoredNetlist(), netlist_);
}

TEST_F(NetlistSymbol, TheSymbolComesFromThePortFileOfItsOwnNetlist) {
  using netlist::Direction;
  testing::WriteFile("D:\\WORK\\ADDER.NET", Encoded({{"a", Direction::Input}, {"y", Direction::Output}}));
  ASSERT_EQ(Create("D:\\WORK\\ADDER.NET"), 1);
  EXPECT_THAT(Stored("ADDER").PinNames(), ElementsAre("A", "Y"));
  const std::string first_ports = testing::ReadFile("D:\\WORK\\ADDER.ASX");

  // The next version of the design, saved under another name.
  const std::string next =
      Encoded({{"a", Direction::Input}, {"b", Direction::Input}, {"y", Direction::Output}});
  testing::WriteFile("D:\\WORK\\ADDER2.NET", next);
  // The symbol is called ADDER but the file is ADDER2.NET. Were the port file looked up by the
  // symbol's name, the old ADDER.ASX would be read and pin B would be missed.
  ASSERT_EQ(Create("D:\\WORK\\ADDER2.NET"), 1);
  // A and Y keep their places in the list, so B comes last although the netlist has it in the
  // middle.
  EXPECT_THAT(Stored("ADDER").PinNames(), ElementsAre("A", "Y", "B"));
  EXPECT_EQ(StoredNetlist(), next);
  EXPECT_EQ(testing::ReadFile("D:\\WORK\\ADDER.ASX"), first_ports);
  EXPECT_THAT(TakeMessages(), ElementsAre(::testing::StartsWith("Different number"), "Added pins:", "    B"));

  testing::WriteFile("D:\\WORK\\SUB.NET", Encoded({{"d", Direction::Output}}));
  ASSERT_EQ(Create("D:\\WORK\\SUB.NET", "NEWSYM"), 1);
  EXPECT_THAT(Stored("NEWSYM").PinNames(), ElementsAre("D"));
  EXPECT_FALSE(platform::FileExists("D:\\WORK\\NEWSYM.ASX"));
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(NetlistSymbol, ARebuildKeepsNetlistAndAttributes) {
  StoreOutdatedSymbol();
  ASSERT_EQ(Create(nullptr), 1);
  EXPECT_THAT(TakeMessages(), ElementsAre(::testing::StartsWith("Different number"), "Added pins:", "    S"));
  EXPECT_EQ(StoredNetlist(), netlist_);
  EXPECT_THAT(Attributes("ADDER"), ElementsAre(".KEPT=50"));
}

TEST_F(NetlistSymbol, ABlockKeepsItsCommentAndPinNumbers) {
  // The numbering has four characters for each pin: 12 for A and 3 for B, padded on the left.
  const std::string image =
      library::samples::Block{
          .symbol = {.pins = {{"A", 0x40}, {"B", 0x80}}, .numbering = "  12   3"},
          .netlist = Encoded({{"a", netlist::Direction::Input}, {"b", netlist::Direction::Output}}),
          .schematic = "sheet"}
          .Bytes();
  std::string name = "BLK";
  int32_t key = 0;
  ASSERT_EQ(LM_PUT_BLOCK_M(nullptr, work_library_, name.data(), nullptr,
                           reinterpret_cast<const LM_BLOCK_FILE*>(image.data()), &key),
            kLmOk);
  ASSERT_EQ(LM_PUT_OBJ_COMMENT(work_library_, key, "a block"), kLmOk);

  ASSERT_EQ(Create(nullptr, "BLK"), 1);
  EXPECT_THAT(Stored("BLK").PinNames(), ElementsAre("A", "B"));
  EXPECT_EQ(Comment("BLK"), "a block");
  EXPECT_EQ(Numbering("BLK"), "  12   3");
  // A null comment kept the stored one; a given one replaces it. The pin numbers stay in both
  // cases.
  ASSERT_EQ(Create(nullptr, "BLK", "given"), 1);
  EXPECT_EQ(Comment("BLK"), "given");
  EXPECT_EQ(Numbering("BLK"), "  12   3");
  EXPECT_EQ(Key("BLK"), key);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(NetlistSymbol, RefreshingUnchangedBusPortsLeavesTheObjectAlone) {
  std::vector<netlist::Signal> signals;
  for (int i = 0; i < 4; ++i) signals.push_back({platform::Format("x<%d>", i), netlist::Direction::Input});
  signals.push_back({"y", netlist::Direction::Output});
  testing::WriteFile("D:\\BUS.KLR", Encoded(signals));
  ASSERT_EQ(Create("D:\\BUS.KLR", "BUS", "kept"), 1);
  const Symbol first = Stored("BUS");
  // Five signals give two pins, as x<0> to x<3> are gathered into one bus that is listed after Y.
  // A refresh has to compare after this gathering and without regard to order, or it would find a
  // change each time.
  ASSERT_THAT(first.PinNames(), ElementsAre("Y", "X[0:3]"));
  for (int refresh = 0; refresh < 2; ++refresh) {
    ASSERT_EQ(Create(nullptr, "BUS"), 1);
    EXPECT_EQ(Stored("BUS").key, first.key);
    EXPECT_EQ(Comment("BUS"), "kept");
  }
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(NetlistSymbol, TheOnlyCopyOfANetlistIsNotRemoved) {
  // A symbol that moves in from another library gets its netlist after the old object is gone. (One that is
  // rebuilt in its own library has it from the same commit.)
  const int16_t other = AddLibraryInFront();
  ASSERT_EQ(CreateFromPorts("ADDER", "PORT IN A\n", other), 1);
  ASSERT_EQ(LM_PUT_NETLIST(nullptr, other, Stored("ADDER", other).key, kPath), kLmOk);
  // The work library becomes read-only once the new symbol is stored: as its netlist is put, which the
  // library manager's trace announces.
  struct Host {
    int16_t library;
    std::string last_message;
  } host{work_library_};
  // The callbacks capture nothing, so what they need reaches them through the context pointer.
  const INTERACT_SINK sink = {
      .context = &host,
      .show_message =
          [](void* context, const INTERACT_MSG* message) {
            static_cast<Host*>(context)->last_message = message->text;
          },
      .log_line =
          [](void* context, int16_t, const char*, const char*, const char* text) {
            // The mode changes inside the running call. A library that was read-only from the
            // start would refuse the new symbol, and the old object would still be there.
            if (std::string_view(text).find(" put_netlist ") != std::string_view::npos)
              LM_CHANGE_ACS_MODE(static_cast<Host*>(context)->library, kLmReadOnly, nullptr);
          }};
  LM_WRITE_MARK_IN_LIBRARY(R"(\\\trace$$$)");
  // The sink points to locals of this test, so it has to be taken out before they go. The check in
  // between is an EXPECT, since a failed ASSERT would return with the sink still installed.
  INTERACT_SET_SINK(&sink);
  EXPECT_EQ(CREATENETLISTSYMBOL(nullptr, 0, "ADDER", "", nullptr, nullptr), 0);
  INTERACT_SET_SINK(nullptr);
  EXPECT_EQ(Stored("ADDER", other).key, 0);
  // The last word of the message is the path of the file that still holds the netlist. The ASSERT
  // comes first because back() needs at least one token.
  ASSERT_THAT(host.last_message, ::testing::StartsWith("The netlist of ADDER is no longer in the library"));
  EXPECT_EQ(testing::ReadFile(platform::Tokens(host.last_message).back()), netlist_);
}

TEST_F(NetlistSymbol, AStoredNetlistThatEndsTooSoonMakesNoSymbol) {
  StoreOutdatedSymbol();
  const int32_t key = Stored("ADDER").key;
  const std::string netlists = std::string(testing::kWorkLibrary) + ".NET";
  const std::string stored = testing::ReadFile(netlists);
  // One missing byte is enough: the short netlist has to be noticed before the old symbol is
  // replaced, so the key stays the same.
  testing::WriteFile(netlists, stored.substr(0, stored.size() - 1));
  EXPECT_EQ(Create(nullptr), 0);
  EXPECT_THAT(TakeMessages(), IsEmpty());
  EXPECT_EQ(Stored("ADDER").key, key);
  EXPECT_TRUE(NoTemporaryFilesAreLeft());
}

TEST_F(NetlistSymbol, FailuresAreToldAndLeaveNothingBehind) {
  testing::WriteFile("D:\\BAD.KLR", "short");
  testing::WriteFile("D:\\INNER.KLR", Encoded({{"inner"}}));  // Without ports.
  ASSERT_EQ(CreateFromPorts("BARE", "PORT IN A\n"), 1);
  // The calls fail at different points: no file, a file that gives no ports file, a netlist
  // without ports, no object, an object without a netlist, and a name that holds a path. Only the
  // last message is compared, since an earlier step may already have reported its own reason.
  const struct {
    const char* file;
    const char* name;
    std::string last_message;
  } cases[] = {
      {"D:\\NONE.KLR", "NONE", "Net file D:\\NONE.KLR not exist"},
      {"D:\\BAD.KLR", "BAD", "Generate port file failed"},
      {"D:\\INNER.KLR", "INNER", "Create symbol INNER failed"},
      {nullptr, "NONE", platform::Format("Object NONE from library %d not exist", work_library_)},
      {nullptr, "BARE", "Generate port file failed"},
      {nullptr, "..\\BARE", "Create symbol ..\\BARE failed"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Create(test.file, test.name), 0) << test.name;
    const Lines messages = TakeMessages();
    EXPECT_EQ(messages.empty() ? "" : messages.back(), test.last_message);
  }
  // Asked once after the whole loop, because the check removes the directory.
  EXPECT_TRUE(NoTemporaryFilesAreLeft());
}

}  // namespace
}  // namespace pexin::symbols
