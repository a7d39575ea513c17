/*
 * Checks how library symbols are made from port texts and made again when the ports change, mostly
 * through CreateFromPorts and in places through CREATESYMBOL itself. A typical test stores a first
 * symbol, creates it again from other ports, and compares key, pins, attributes and messages. The
 * key shows whether an object was left in place, and changed_ whether a difference was found, even
 * if storing then fails. ManyPorts writes long port texts, while ManyPortNames and PinReport build
 * the messages that belong to them. Ini switches and access modes are set before the call that
 * they are to affect.
 */
#include <cstring>
#include <functional>

#include "library/objects/tests/samples.h"
#include "platform/file.h"
#include "shared/binary_netlist.h"
#include "shared/memory.h"
#include "symbols/tests/symbols_fixture.h"

namespace pexin::symbols {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using PortSymbol = SymbolsFixture;

// Even numbers are inputs and odd ones take the other direction: a count of 3 with OUT gives IN
// P0, OUT P1, IN P2. With IN all the pins are inputs; with OUT they are split between two
// directions.
std::string ManyPorts(int count, const char* other_direction) {
  std::string ports;
  for (int i = 0; i < count; ++i)
    ports += platform::Format("PORT %s P%d\n", i % 2 == 0 ? "IN" : other_direction, i);
  return ports;
}

// The pins P0, ... of ManyPorts.
std::vector<std::string> ManyPortNames(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(platform::Format("P%d", i));
  return names;
}

// The warnings of a rebuild whose pins came and went, with what is said after them.
std::vector<std::string> PinReport(const std::string& heading, const std::vector<std::string>& removed,
                                   const std::vector<std::string>& added,
                                   const std::vector<std::string>& then = {}) {
  std::vector<std::string> report = {heading};
  // A title appears only when its list has pins. Removing A and adding B gives the heading,
  // "Removed pins:", "    A", "Added pins:", "    B".
  const auto list = [&report](const char* title, const std::vector<std::string>& pins) {
    if (!pins.empty()) report.emplace_back(title);
    for (const std::string& pin : pins) report.push_back("    " + pin);
  };
  list("Removed pins:", removed);
  list("Added pins:", added);
  report.insert(report.end(), then.begin(), then.end());
  return report;
}

TEST_F(PortSymbol, AnAdderIsLaidOutAndStoredWithItsModel) {
  const std::string directory = testing::SourceFile("samples/symbols");
  ASSERT_EQ(CREATESYMBOL(work_library_, "ADD", directory.c_str(), "ADD", 0, 0, &changed_), 1);
  EXPECT_EQ(changed_, 1);
  const auto [key, image] = Stored("ADD");
  EXPECT_EQ((SymbolPoint{image.width, image.height}), (SymbolPoint{164, 160}));
  // Pins 2 and 4 are CIN and COUT. An input has x 0, the left edge, and an output has the full
  // width of 164.
  EXPECT_EQ(image.PlaceOf(image.pins.at(2)), (SymbolPoint{0, 40}));
  EXPECT_EQ(image.PlaceOf(image.pins.at(4)), (SymbolPoint{164, 80}));
  EXPECT_THAT(image.graphics,
              ElementsAre(SymbolImageGraphic(SymbolText{{82, 153}, 25, TextAnchor::HighCentre, 0, "ADD"})));

  void* model = nullptr;
  ASSERT_EQ(LM_GET_PIN_DESCRIPTORS(work_library_, key, &model), kLmOk);
  // The names follow one another, each closed by a zero: 2 + 2 + 4 + 2 + 5 = 15 bytes, the last
  // being the literal's own terminator. A string comparison would stop after A.
  EXPECT_EQ(std::memcmp(static_cast<char*>(model) + 148 + 5 * 8, "A\0B\0CIN\0S\0COUT", 15), 0);
  FREE_MEM(model);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(PortSymbol, TheWholeLabelSetsTheWidthWhileItsTextIsCut) {
  testing::WriteFile("D:\\PORTS\\S.ASX", "PORT IN A\n");
  std::string label;
  for (int i = 0; i < 200; ++i) label += static_cast<char>('a' + i % 26);
  ASSERT_EQ(CREATESYMBOL(work_library_, "S", "D:\\PORTS", label.c_str(), 0, 0, &changed_), 1);
  const SymbolImage image = Stored("S").image;
  // All 200 letters count for the width, and the text stands at its middle, 2504 / 2 = 1252. Only
  // the first 127 letters are stored.
  EXPECT_EQ((SymbolPoint{image.width, image.height}), (SymbolPoint{2504, 80}));
  EXPECT_THAT(image.graphics, ElementsAre(SymbolImageGraphic(SymbolText{
                                  {1252, 73}, 25, TextAnchor::HighCentre, 0, label.substr(0, 127)})));
}

TEST_F(PortSymbol, UnchangedPinsLeaveTheObjectAndSetOnlyAttributes) {
  ASSERT_EQ(CreateFromPorts("BUS", "PORT IN D[3:0]\r\nproperty LOC 1\r\nPORT IN D[7:4]\r\n"), 1);
  const int32_t key = Stored("BUS").key;
  // A property before the first PORT belongs to the symbol, and one after a PORT to that pin. So
  // LOC 3 becomes .LOC, and LOC 2 replaces the 1 that D[3:0] had. The line ends differ from the
  // first text too, which is no change either.
  ASSERT_EQ(CreateFromPorts("BUS", "property LOC 3\nPORT IN D[3:0]\nproperty LOC 2\nPORT IN D[7:4]\n"), 1);
  EXPECT_EQ(changed_, 0);
  EXPECT_EQ(Stored("BUS").key, key);
  EXPECT_THAT(Attributes("BUS"), ElementsAre("D[3:0].LOC=2", ".LOC=3"));
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(PortSymbol, AnUnchangedFileOfBusElementsLeavesTheObjectAlone) {
  const char* ports = "PORT IN X<0>\nPORT IN X<1>\nPORT IN X<2>\nPORT IN X<3>\nPORT OUT Y\n";
  ASSERT_EQ(CreateFromPorts("S", ports), 1);
  const Symbol first = Stored("S");
  ASSERT_THAT(first.PinNames(), ElementsAre("Y", "X[0:3]"));
  // Netlist and comment are added after the symbol was made and are not in the port text, so they
  // show whether the second run touched the object.
  testing::WriteFile("D:\\S.KLR", platform::AsText(netlist::Encode({}).value()));
  ASSERT_EQ(LM_PUT_NETLIST(nullptr, work_library_, first.key, "D:\\S.KLR"), kLmOk);
  ASSERT_EQ(LM_PUT_OBJ_COMMENT(work_library_, first.key, "kept"), kLmOk);

  // The text has five ports but the stored symbol two pins. They match only once the elements of X
  // are gathered into X[0:3].
  ASSERT_EQ(CreateFromPorts("S", ports), 1);
  EXPECT_EQ(changed_, 0);
  EXPECT_EQ(Stored("S").key, first.key);
  EXPECT_EQ(Comment("S"), "kept");
  int16_t has_netlist = 0;
  EXPECT_EQ(LM_IF_BLOCK(work_library_, first.key, &has_netlist), kLmOk);
  EXPECT_EQ(has_netlist, 1);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(PortSymbol, AKeptPlaceholderIsNoChange) {
  platform::WriteIni(testing::kProductIni, "symfab_options", "save_nc", "yes");
  ASSERT_EQ(CreateFromPorts("S", "PORT IN A\nPORT IN B\n"), 1);
  // With save_nc on, the pin B that is no longer in the text stays as the placeholder NC_0 and is
  // not dropped.
  ASSERT_EQ(CreateFromPorts("S", "PORT IN A\n"), 1);
  const Symbol kept = Stored("S");
  ASSERT_THAT(kept.PinNames(), ElementsAre("A", "NC_0"));
  // Clears the messages of the rebuild, so that the loop sees only its own.
  TakeMessages();
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(CreateFromPorts("S", "PORT IN A\n"), 1);
    EXPECT_EQ(changed_, 0);
    EXPECT_EQ(Stored("S").key, kept.key);
    EXPECT_EQ(Stored("S").image, kept.image);
    EXPECT_THAT(TakeMessages(), IsEmpty());
  }
  // A real change rebuilds, and the placeholder stays what it is.
  ASSERT_EQ(CreateFromPorts("S", "PORT IN A\nPORT OUT C\n"), 1);
  EXPECT_EQ(changed_, 1);
  EXPECT_THAT(Stored("S").PinNames(), ElementsAre("A", "NC_0", "C"));
  // The placeholder is counted on both sides: A and NC_0 make 2, and with C there are 3. It is
  // listed neither as removed nor as added.
  EXPECT_THAT(TakeMessages(), ElementsAre("Different number of pins for 'S': old symbol - 2, new symbol - 3",
                                          "Added pins:", "    C"));
}

TEST_F(PortSymbol, AnObjectKeepsItsCommentAndPinNumbersUnderANewSymbol) {
  // The numbering has four characters for each pin: 12 for A, 3 for B and 456 for Y.
  const library::samples::Symbol gate{.comment = "a gate", .numbering = "  12   3 456"};
  const std::string gate_bytes = gate.Bytes();
  const std::string block_bytes = library::samples::Block{.symbol = gate, .schematic = "sheet"}.Bytes();
  std::string symbol_name = "SYMBOL";
  // The call is told that the buffer has kLmNameSize characters, so the string has to be grown to
  // that size first.
  symbol_name.resize(kLmNameSize);
  ASSERT_EQ(LM_PUT_SYMBOL(nullptr, work_library_, symbol_name.data(), kLmNameSize, nullptr, 0,
                          reinterpret_cast<const LM_SYMBOL_DATA*>(gate_bytes.data())),
            kLmOk);
  int32_t block_key = 0;
  std::string block_name = "BLOCK";
  ASSERT_EQ(LM_PUT_BLOCK_M(nullptr, work_library_, block_name.data(), nullptr,
                           reinterpret_cast<const LM_BLOCK_FILE*>(block_bytes.data()), &block_key),
            kLmOk);

  for (const char* name : {"SYMBOL", "BLOCK"}) {
    ASSERT_EQ(CreateFromPorts(name, "PORT IN A\nPORT IN B\nPORT OUT Y\n"), 1) << name;
    EXPECT_THAT(Stored(name).PinNames(), ElementsAre("A", "B", "Y"));
    EXPECT_EQ(Comment(name), "a gate") << name;
    EXPECT_EQ(Numbering(name), "  12   3 456") << name;
  }
  // A block keeps its key when it gets a new symbol, whereas the plain symbol below is replaced by
  // a new object.
  EXPECT_EQ(Key("BLOCK"), block_key);

  // Also when the symbol is rebuilt as a new object; the pins that remain keep their numbers.
  const int32_t key = Key("SYMBOL");
  ASSERT_EQ(CreateFromPorts("SYMBOL", "PORT IN A\nPORT OUT Y\nPORT OUT Z\n"), 1);
  EXPECT_NE(Key("SYMBOL"), key);
  // Z takes the place in the list that B had, and Y stays third.
  EXPECT_THAT(Stored("SYMBOL").PinNames(), ElementsAre("A", "Z", "Y"));
  EXPECT_EQ(Comment("SYMBOL"), "a gate");
  // The number 3 went with B, so the four characters for Z are blank, while 12 and 456 still stand
  // at A and Y.
  EXPECT_EQ(Numbering("SYMBOL"), "  12     456");
}

TEST_F(PortSymbol, ARebuildKeepsPlacesAndAttributes) {
  ASSERT_EQ(CreateFromPorts("box", "property OLD 1\nPORT IN A\nPORT IN B\n"), 1);
  LM_SET_OBJECT_PARAMETER(work_library_, "BOX", "DUTY", "50%");
  const Symbol before = Stored("BOX");
  // The name is given in lower case but stored as BOX. A and B come in reverse order here and must
  // still keep their old places.
  ASSERT_EQ(CreateFromPorts("box",
                            "property OLD 2\nproperty W %X\nproperty vcpinname P\n"
                            "PORT OUT Y\nPORT IN B\nPORT IN A\n"),
            1);
  EXPECT_EQ(changed_, 1);
  const Symbol after = Stored("BOX");
  EXPECT_NE(after.key, before.key);
  EXPECT_THAT(after.image.pins, ElementsAre(before.image.pins[0], before.image.pins[1], ::testing::_));
  // OLD takes the new value, and DUTY, which is not in the text, stays. Neither W with its value
  // %X nor vcpinname becomes an attribute.
  EXPECT_THAT(Attributes("BOX"), ElementsAre(".OLD=2", ".DUTY=50%"));
  EXPECT_THAT(TakeMessages(),
              ElementsAre("Different number of pins for 'BOX': old symbol - 2, new symbol - 3",
                          "Added pins:", "    Y"));
}

TEST_F(PortSymbol, ARenamedObjectIsRebuiltUnderItsNewName) {
  ASSERT_EQ(CreateFromPorts("OLD", "PORT IN A\n"), 1);
  ASSERT_EQ(LM_RENAME_OBJ(work_library_, Stored("OLD").key, "NEW"), kLmOk);
  // An image carries a name of its own, so the rebuild has to go by the name it was asked for and
  // not bring back OLD.
  ASSERT_EQ(CreateFromPorts("NEW", "PORT IN A\nPORT IN B\n"), 1);
  EXPECT_THAT(Stored("NEW").PinNames(), ElementsAre("A", "B"));
  EXPECT_EQ(Stored("OLD").key, 0);
}

TEST_F(PortSymbol, TheFurtherNameIsKeptOnlyWithKeptPins) {
  // S1 has the pin A, which the new ports keep. S0 has no pins, so nothing is kept and its further
  // name goes as well.
  for (const size_t pin_count : {1, 0}) {
    SymbolImage image{.name = platform::Format("S%d", pin_count), .further_name = "more", .width = 160};
    image.pins.resize(pin_count, {.name = "A", .position = 40});
    const platform::GlobalBlock block(platform::AllocateGlobal(EncodeSymbolImage(image).value()));
    ASSERT_NE(SKLM_Write_Symbol_To_LM(block.handle(), 0, 0, 0), 0);
    // B is given twice, which does not make the call fail.
    ASSERT_EQ(CreateFromPorts(image.name.c_str(), "PORT IN A\nPORT IN B\nPORT IN B\n"), 1);
    EXPECT_EQ(changed_, 1);
    EXPECT_EQ(Stored(image.name.c_str()).image.further_name, pin_count != 0 ? "more" : "");
  }
}

TEST_F(PortSymbol, TheSwitchesComeFromTheProductIni) {
  platform::WriteIni(testing::kProductIni, "symfab_options", "top_down", "1");
  // This switch is on with "true" here and with "yes" in AKeptPlaceholderIsNoChange.
  platform::WriteIni(testing::kProductIni, "symfab_options", "save_nc", "true");
  ASSERT_EQ(CreateFromPorts("S", "PORT IN A\nPORT IN B\n"), 1);
  ASSERT_EQ(CreateFromPorts("S", "PORT IN A\n"), 1);
  EXPECT_THAT(Stored("S").PinNames(), ElementsAre("A", "NC_0"));
  // In the adder it is the last input, CIN, that stands at 40. With top_down it is the first one,
  // A.
  EXPECT_EQ(Stored("S").image.pins[0].position, 40);
}

TEST_F(PortSymbol, NoFailureCostsTheStoredSymbol) {
  ASSERT_EQ(CreateFromPorts("S", "PORT IN A\n"), 1);
  const int32_t key = Stored("S").key;
  // Each text starts with a new property, so an attribute stored before the failure would show up.
  // The key proves that the old object is still the same one.
  const auto expect_failure = [&](const std::string& ports, const Lines& messages) {
    EXPECT_EQ(CreateFromPorts("S", "property NEW 1\n" + ports), 0);
    EXPECT_EQ(TakeMessages(), messages);
    EXPECT_EQ(Stored("S").key, key);
    EXPECT_THAT(Attributes("S"), IsEmpty());
  };
  // A port without a name ends the call before pins are compared, so nothing is reported.
  expect_failure("PORT IN\n", {});
  // Too high for an image.
  expect_failure(ManyPorts(820, "IN"),
                 PinReport("Different number of pins for 'S': old symbol - 1, new symbol - 820", {"A"},
                           ManyPortNames(820)));
  ASSERT_EQ(LM_CHANGE_ACS_MODE(work_library_, kLmReadOnly, nullptr), kLmOk);
  // Now the ports are good and the library refuses. Replacing a symbol in its own library fails at
  // the deletion of the old one, hence this message.
  expect_failure("PORT IN B\n",
                 PinReport("Different pin names:", {"A"}, {"B"}, {"Cannot delete symbol 'S'"}));
}

TEST_F(PortSymbol, PinDifferencesAreShownBeforeARebuildFailsToStore) {
  ASSERT_EQ(CreateFromPorts("S", "property OLD 1\nPORT IN A\nPORT IN B\n"), 1);
  const Symbol before = Stored("S");
  // A and 450 of the 900 ports are inputs and the rest outputs, so no side has more than 451 pins.
  // The image can be made, unlike the one with 820 inputs, and the failure comes only when it is
  // stored.
  EXPECT_EQ(CreateFromPorts("S", "property NEW 1\nPORT IN A\n" + ManyPorts(900, "OUT")), 0);
  // Set as soon as the pins differ, so it does not tell that the new symbol was stored.
  EXPECT_EQ(changed_, 1);
  EXPECT_EQ(TakeMessages(), PinReport("Different number of pins for 'S': old symbol - 2, new symbol - 901",
                                      {"B"}, ManyPortNames(900), {"Cannot write symbol 'S'"}));
  const Symbol after = Stored("S");
  EXPECT_EQ(after.key, before.key);
  EXPECT_EQ(after.image, before.image);
  EXPECT_THAT(Attributes("S"), ElementsAre(".OLD=1"));
}

TEST_F(PortSymbol, ASymbolMovesWithItsAttributesAndNumbersIntoAWritableWorkLibrary) {
  const int16_t other = AddLibraryInFront();
  ASSERT_EQ(CreateFromPorts("S", "property OLD 1\nPORT IN A\n", other), 1);
  const int32_t moved = Stored("S", other).key;
  // The low half is the manufacturer and the high half the technology: 3 * 65536 + 2 gives 2 and 3
  // in the object info below.
  ASSERT_EQ(LM_PUT_TECHMAN(other, moved, 3 << 16 | 2), kLmOk);
  ASSERT_EQ(LM_ASSIGN_PACKAGE(other, moved, 5), kLmOk);
  ASSERT_EQ(LM_CHANGE_ACS_MODE(work_library_, kLmReadOnly, nullptr), kLmOk);
  // With library 0 the object is found in the library in front, and its replacement goes to the
  // work library. That one is read-only, so the write fails, and the old object must not have been
  // removed by then.
  EXPECT_EQ(CreateFromPorts("S", "PORT IN B\n", 0), 0);
  EXPECT_EQ(TakeMessages(), PinReport("Different pin names:", {"A"}, {"B"}, {"Cannot write symbol 'S'"}));
  ASSERT_NE(Stored("S", other).key, 0);

  ASSERT_EQ(LM_CHANGE_ACS_MODE(work_library_, kLmReadWrite, nullptr), kLmOk);
  ASSERT_EQ(CreateFromPorts("S", "property NEW 2\nPORT IN B\n", 0), 1);
  EXPECT_EQ(Stored("S", other).key, 0);
  // The attribute of the old object is carried over to the new library and the one from the port
  // text is added to it.
  EXPECT_THAT(Attributes("S"), ElementsAre(".OLD=1", ".NEW=2"));
  LM_OBJ_INFO info = {};
  ASSERT_EQ(LM_GET_OBJ_INFO(work_library_, Key("S"), &info), kLmOk);
  EXPECT_EQ(info.manufacturer, 2);
  EXPECT_EQ(info.technology, 3);
  EXPECT_EQ(info.package, 5);
}

// Messages that wait while the library is held still come before a question that the library manager asks.
TEST_F(PortSymbol, AQuestionComesAfterTheMessagesBeforeIt) {
  const int16_t other = AddLibraryInFront();
  ASSERT_EQ(CreateFromPorts("S", "PORT IN A\n", other), 1);
  // A block of that name in the work library, whose symbol has no image.
  testing::WriteFile("D:\\S.BLK", library::samples::Block{.symbol = {.pins = {}}, .netlist = "n"}.Bytes());
  char name[kLmNameSize] = "S";
  int32_t key = 0;
  ASSERT_EQ(LM_PUT_BLOCK_F(nullptr, work_library_, name, nullptr, "D:\\S.BLK", &key), kLmOk);

  // Notes what had been shown when it was asked.
  struct Asked : testing::ScriptedUser {
    // Only a reference is kept. The log belongs to the fixture and so outlives this object.
    explicit Asked(const testing::RecordedLog& shown) : log(shown) {}
    platform::Answer ShowMessage(const platform::MessageBoxRequest& request) override {
      // Copies the messages at the moment of the question, before it is answered, so later ones do
      // not get in.
      shown_before.push_back(log.messages);
      return ScriptedUser::ShowMessage(request);
    }
    const testing::RecordedLog& log;
    std::vector<Lines> shown_before;
  } asked(log_);
  // Declared after asked and therefore destroyed before it, so the installed interface does not
  // outlast the object behind it.
  const platform::ScopedUserInterface installed(asked);
  EXPECT_EQ(CreateFromPorts("S", "PORT IN B\n"), 0);
  const Lines differences = PinReport("Different pin names:", {"A"}, {"B"});
  EXPECT_THAT(asked.BoxTexts(), ElementsAre("Object 'S' already exists. Overwrite it ?"));
  // One question was asked, and the pin differences had been shown by then. The refusal to write
  // comes after it and appears only in the full list.
  EXPECT_THAT(asked.shown_before, ElementsAre(differences));
  EXPECT_EQ(TakeMessages(), PinReport("Different pin names:", {"A"}, {"B"}, {"Cannot write symbol 'S'"}));
}

TEST_F(PortSymbol, ANameThatHoldsAPathIsRefusedBeforeAnythingIsRead) {
  // COUNTER exists with its netlist and serves as the template named in the MOD file, so a missing
  // template cannot be the cause of a failure below.
  netlist::BinaryNetlist counter;
  counter.signals = {{"clk", netlist::Direction::Input}, {"q", netlist::Direction::Output}};
  testing::WriteFile("D:\\JOB\\counter.klr", platform::AsText(netlist::Encode(counter).value()));
  ASSERT_EQ(CreateFromPorts("COUNTER", "PORT IN CLK\nPORT OUT Q\n"), 1);
  ASSERT_EQ(LM_PUT_NETLIST(nullptr, work_library_, Stored("COUNTER").key, "D:\\JOB\\counter.klr"), kLmOk);

  for (const std::string name : {"..\\other\\EVIL", "../other/EVIL", "EVIL:1"}) {
    // These port files lie where the names would lead from D:\JOB, so a refusal comes from the
    // name and not from a missing file.
    testing::WriteFile("D:\\OTHER\\EVIL.ASX", "PORT IN A\n");
    testing::WriteFile("D:\\JOB\\EVIL:1.ASX", "PORT IN A\n");
    // CREATELOGIBLOXLID gets no name as an argument; it takes it from the symbol line of this
    // file.
    testing::WriteFile("D:\\JOB\\EVIL.MOD",
                       platform::Format("symbol %s\r\nsymboltemplate counter\r\npins\r\n CLOCK\r\n", name));
    const std::string cannot_write = "Cannot write symbol '" + name + "'";
    // The netlist calls add a message of their own after the one about the symbol.
    const Lines netlist_road = {cannot_write, "Create symbol " + name + " failed"};
    const std::pair<std::function<int16_t()>, Lines> exports[] = {
        {[&] { return CREATESYMBOL(work_library_, name.c_str(), "D:\\JOB\\", "", 0, 0, &changed_); },
         {cannot_write}},
        {[&] {
           return CREATENETLISTSYMBOL("D:\\JOB\\counter.klr", work_library_, name.c_str(), "", nullptr,
                                      nullptr);
         },
         netlist_road},
        {[&] { return CREATENETLISTSYMBOL(nullptr, work_library_, name.c_str(), "", nullptr, nullptr); },
         netlist_road},
        {[] { return CREATELOGIBLOXLID(0, "D:\\JOB\\EVIL.MOD"); }, {cannot_write}},
    };
    // A value that no call is expected to leave, so the 0 below shows that changed_ was really
    // written.
    changed_ = -1;
    for (const auto& [create, messages] : exports) {
      EXPECT_EQ(create(), 0) << name;
      EXPECT_EQ(TakeMessages(), messages) << name;
    }
    EXPECT_EQ(changed_, 0);
    EXPECT_EQ(Stored(name.c_str()).key, 0) << name;
    // No port file was made from the netlist, so the name was refused before the conversion.
    EXPECT_FALSE(platform::FileExists("D:\\JOB\\counter.ASX")) << name;
  }
  EXPECT_THAT(user_.boxes, IsEmpty());
}

TEST_F(PortSymbol, ASymbolTextGivesAnImageWhoseLabelFollowsTheLastPitch) {
  testing::WriteFile("D:\\BOX.TXT",
                     "SYMBOL box 3 70000 80 0 0 120\r\nPORT OUT q[1:0] 80 40\r\nPORT IN t 20 120\r\n");
  const auto image_with = [](const char* label) {
    const platform::GlobalBlock block(CREATESYMFAB4SYMBOL("D:\\BOX.TXT", label));
    return DecodeSymbolImage(block.bytes(), ImageForm::Write).value();
  };
  using Pin = SymbolImagePin;
  // The second number is kept in 16 bits: 70000 - 65536 = 4464. Q lies at x 80, the full width,
  // and so on the right side; T lies at y 120, the full height, and so on the top.
  EXPECT_EQ(image_with(nullptr),
            (SymbolImage{
                .name = "BOX",
                .plain_body = true,
                .width = 80,
                .height = 120,
                .first_number = 3,
                .second_number = 4464,
                .pins = {{"Q[1:0]", "", Pin::Direction::Output, Pin::Side::Right, 40, Pin::Kind::OutputBus},
                         {"T", "", Pin::Direction::Input, Pin::Side::Top, 20}}}));
  EXPECT_EQ(std::get<SymbolText>(image_with("x").graphics.at(0)).at, (SymbolPoint{45, 113}));
  ASSERT_EQ(CreateFromPorts("S", "PORT IN A\n"), 1);
  // The same text and label now give a y that is lower by 40, 73 instead of 113. The pitch is
  // remembered between calls, and making S from ports has changed it.
  EXPECT_EQ(std::get<SymbolText>(image_with("x").graphics.at(0)).at, (SymbolPoint{45, 73}));
  EXPECT_EQ(CREATESYMFAB4SYMBOL("D:\\NONE.TXT", nullptr), 0);
}

}  // namespace
}  // namespace pexin::symbols
