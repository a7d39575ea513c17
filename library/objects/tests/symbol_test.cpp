/*
 * Checks how symbols are stored, replaced, rebuilt, read and deleted, down to the pin, contour and
 * loading records behind them. SymbolTest supplies two symbols with different pins, gate_ and
 * inverter_, so that putting one over the other raises the overwrite question. Tests queue a reply
 * with Answer before a call that may ask, then look at user_.boxes, the bytes read back and the
 * record and live byte counts. For several refused calls AllFiles is taken before and compared
 * after. Keys count up from 1 in each test, which is why plain numbers serve as keys.
 */
#include "library/objects/tests/objects_fixture.h"

namespace pexin::library {
namespace {

using platform::Answer::kCancel;
using platform::Answer::kOk;
using samples::Patched;
using samples::Symbol;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SymbolTest : public ObjectsFixture {
 protected:
  // The export returns no length, so the caller says how many bytes to copy and must not ask for
  // more than the block has.
  std::string PinBlockOf(const std::string& name, size_t size) {
    void* block = nullptr;
    const LM_STATUS status = LM_GET_PIN_DESCRIPTORS(library_, Key(name), &block);
    return Taken(status, block, size);
  }

  // Four characters of numbering and three of the first contour part belong to each pin, which
  // makes a change of pin order visible in both.
  const Symbol gate_{.numbering = "1   2   3   ", .contour_first = "aaabbbyyy", .contour_second = "outline"};
  const Symbol inverter_{.pins = {{"A"}, {"Y"}}, .contour_first = "aaayyy"};
};

TEST_F(SymbolTest, NamesOfOneCallShareTheirPartsAndReadBack) {
  ASSERT_EQ(PutSymbol({"and2", "nand2"}, gate_.Bytes()), kLmOk);
  EXPECT_EQ(Key("AND2"), 1);
  EXPECT_EQ(Key("Nand2"), 2);
  EXPECT_EQ(Info("and2").model_offset, Info("nand2").model_offset);
  EXPECT_EQ(LibraryFile(".MOD").substr(4), samples::PinBlock(gate_.pins) + '\0');
  // Two names, but two part records in all: the numbering and the contour are stored once for
  // both.
  EXPECT_EQ(RecordCount(".PIN") + RecordCount(".SYM"), 2);
  EXPECT_EQ(GetSymbol("and2"), gate_.Bytes());
  EXPECT_EQ(GetSymbol("nand2"), gate_.Bytes());

  // Same pin names and no numbering, so it replaces "and2" without a question and under its old
  // key, while "nand2" keeps the parts they shared.
  const Symbol redrawn{.contour_second = "round"};
  ASSERT_EQ(PutSymbol({"AND2"}, redrawn.Bytes()), kLmOk);
  EXPECT_THAT(user_.boxes, IsEmpty());
  EXPECT_EQ(Key("and2"), 1);
  EXPECT_EQ(GetSymbol("and2"), redrawn.Bytes());
  EXPECT_EQ(GetSymbol("nand2"), gate_.Bytes());
  EXPECT_THAT(log_.lines, IsEmpty());
}

TEST_F(SymbolTest, NamesAreRaisedInPlaceAndSecondNamesKeepTheirCase) {
  char names[kLmNameSize] = "or2";
  const char second_names[kLmNameSize] = "74ls32";
  ASSERT_EQ(LM_PUT_SYMBOL(nullptr, library_, names, kLmNameSize, second_names, 0,
                          reinterpret_cast<const LM_SYMBOL_DATA*>(gate_.Bytes().data())),
            kLmOk);
  EXPECT_STREQ(names, "OR2");
  EXPECT_STREQ(ObjectInfo("or2").second_name, "74ls32");
  // One byte short of a whole entry, which is refused with 4000.
  EXPECT_EQ(LM_PUT_SYMBOL(nullptr, library_, names, kLmNameSize - 1, nullptr, 0, nullptr), 4000);
}

TEST_F(SymbolTest, AsksOnlyWhenThePinsDoNotFit) {
  // What counts is the pair of pin name and number, not the position. In "order" A is still 1, B 2
  // and Y 3, so nothing is asked. A changed number asks while the pin keeps its flags, but not
  // when they change as well.
  const struct {
    const char* change;
    Symbol symbol;
    bool asks;
  } cases[] = {
      {"order", {.pins = {{"Y", 0x80}, {"A", 0x40}, {"B", 0x40}}, .numbering = "3   1   2   "}, false},
      {"no numbering", {}, false},
      {"kind and number",
       {.pins = {{"A", 0x80}, {"B", 0x40}, {"Y", 0x80}}, .numbering = "9   2   3   "},
       false},
      {"number", {.numbering = "9   2   3   "}, true},
      {"count", inverter_, true},
      {"case of a name", {.pins = {{"a"}, {"B"}, {"Y"}}}, true},
  };
  for (const auto& [change, symbol, asks] : cases) {
    ASSERT_EQ(PutSymbol({change}, gate_.Bytes()), kLmOk);
    user_.boxes.clear();
    // Queued in every round although half of the cases never ask. The answers are all alike, so
    // one left over changes nothing later.
    Answer(kCancel);
    EXPECT_EQ(PutSymbol({change}, symbol.Bytes()), kLmOk);
    EXPECT_EQ(user_.boxes.size(), asks ? 1 : 0) << change;
    // The call returns kLmOk after a cancel too, so the bytes must tell whether the symbol was
    // replaced.
    EXPECT_EQ(GetSymbol(change), (asks ? gate_ : symbol).Bytes()) << change;
  }
}

TEST_F(SymbolTest, PinsThatShareANamePairUpInOrder) {
  // By name alone either GND could match 7 or 8. Pairing first with first gives equal numbers, so
  // storing the symbol again asks nothing.
  const Symbol grounded{.pins = {{"GND"}, {"GND"}}, .numbering = "7   8   "};
  PutSymbol({"X"}, grounded.Bytes());
  PutSymbol({"X"}, grounded.Bytes());
  EXPECT_THAT(user_.boxes, IsEmpty());
  PutSymbol({"X"}, Symbol{.pins = {{"GND"}, {"VCC"}}}.Bytes());
  EXPECT_EQ(user_.boxes.size(), 1);
}

TEST_F(SymbolTest, AReplacementGetsANewKeyAndKeepsNetlistAndBlock) {
  ASSERT_EQ(PutBlock("top", {.netlist = "nets", .schematic = "sheet"}), kLmOk);
  PutText("top", "attributes");
  Answer(kOk);
  ASSERT_EQ(PutSymbol({"top"}, inverter_.Bytes()), kLmOk);
  EXPECT_THAT(user_.BoxTexts(), ElementsAre("Object 'TOP' already exists. Overwrite it ?"));
  EXPECT_EQ(Key("top"), 2);
  EXPECT_EQ(GetNetlist("top"), "nets");
  // The inverter's contour is followed directly by the schematic: the block image leaves the
  // netlist out.
  EXPECT_THAT(GetBlock("top"), ::testing::EndsWith("aaayyysheet"));
  EXPECT_EQ(GetText("top"), "");
  EXPECT_EQ(LiveBytes(".NET"), 4);
  EXPECT_EQ(LiveBytes(".MOD"), Info("top").model_size);
  // The kept netlist makes the new block use 14 bytes a pin, so the length at 8 is 32 and not
  // PinBlock's 24.
  EXPECT_EQ(PinBlockOf("top", 12), Patched(samples::PinBlock(inverter_.pins), 8, 14 * 2 + 4).substr(0, 12));
}

TEST_F(SymbolTest, ARebuildTakesTheObjectsPlaceWithoutAQuestionAndWithNothingOfIt) {
  ASSERT_EQ(PutBlock("top", {.netlist = "nets", .schematic = "sheet"}), kLmOk);
  PutText("top", "attributes");
  ASSERT_EQ(PutSymbol({"other"}), kLmOk);
  const std::string symbol = inverter_.Bytes();
  const auto rebuild = [&](int32_t key, std::string name) {
    name.resize(kLmNameSize);
    return LM_REPLACE_SYMBOL(library_, key, name.data(),
                             reinterpret_cast<const LM_SYMBOL_DATA*>(symbol.data()), nullptr);
  };
  std::string before = AllFiles();
  // Key 1 is "top" and the name "other" belongs to key 2, so the rebuild cannot take it.
  EXPECT_EQ(rebuild(1, "other"), 3405);
  EXPECT_EQ(rebuild(7, "top"), 1001);
  EXPECT_EQ(AllFiles(), before);
  ASSERT_EQ(LM_CHANGE_ACS_MODE(library_, kLmReadShared, nullptr), kLmOk);
  // Taken again after the change of mode, so that the comparison covers the rebuild alone.
  before = AllFiles();
  EXPECT_EQ(rebuild(1, "top"), 1002);
  EXPECT_EQ(AllFiles(), before);

  ASSERT_EQ(LM_CHANGE_ACS_MODE(library_, kLmReadWrite, nullptr), kLmOk);
  ASSERT_EQ(rebuild(1, "top"), kLmOk);
  EXPECT_THAT(user_.boxes, ::testing::IsEmpty());
  EXPECT_EQ(Key("top"), 3);
  EXPECT_EQ(GetSymbol("top"), symbol);
  EXPECT_EQ(GetNetlist("top"), "status 0");  // none
  EXPECT_EQ(GetText("top"), "");
  EXPECT_EQ(LiveBytes(".NET"), 0);
  EXPECT_EQ(LiveBytes(".MOD"), Info("top").model_size + Info("other").model_size);
}

TEST_F(SymbolTest, ARebuildStoresTheGivenPartsInItsCommit) {
  ASSERT_EQ(PutBlock("top", {.netlist = "nets", .schematic = "sheet"}), kLmOk);
  testing::WriteFile("C:\\NEW.NET", "new nets");
  const std::string symbol = inverter_.Bytes();
  const auto rebuild = [&](const std::string& text) {
    char name[kLmNameSize] = "top";
    const LM_REBUILT_PARTS parts{.netlist_path = "C:\\NEW.NET",
                                 .attributes = text.data(),
                                 .attributes_size = static_cast<uint32_t>(text.size()),
                                 .manufacturer = 2,
                                 .technology = 3,
                                 .package = 5};
    return LM_REPLACE_SYMBOL(library_, Key("top"), name,
                             reinterpret_cast<const LM_SYMBOL_DATA*>(symbol.data()), &parts);
  };
  const std::string before = AllFiles();
  // One byte over the largest 16-bit size. The new netlist given with it must not be stored
  // either.
  EXPECT_EQ(rebuild(std::string(UINT16_MAX + 1, 'x')), 3405);
  EXPECT_EQ(AllFiles(), before);

  ASSERT_EQ(rebuild("attributes"), kLmOk);
  EXPECT_EQ(Key("top"), 2);
  EXPECT_EQ(GetNetlist("top"), "new nets");
  EXPECT_EQ(GetText("top"), "attributes");
  const LM_OBJ_INFO info = ObjectInfo("top");
  EXPECT_EQ(info.manufacturer, 2);
  EXPECT_EQ(info.technology, 3);
  EXPECT_EQ(info.package, 5);
  EXPECT_EQ(LiveBytes(".NET"), 8);
  // Stored with the port offsets of a model with a netlist, so not rewritten after the commit.
  EXPECT_EQ(PinBlockOf("top", 12), Patched(samples::PinBlock(inverter_.pins), 8, 14 * 2 + 4).substr(0, 12));
}

TEST_F(SymbolTest, AProtectedKindAsksAndReplacingNeedsTheRightToDelete) {
  PutSymbol({"X"});
  SetField("X", kKindField, 2);
  ASSERT_EQ(LM_CHANGE_ACS_MODE(library_, 2, nullptr), kLmOk);
  const std::string before = AllFiles();
  Answer(kOk);
  // A cancelled question would give kLmOk, so 1002 shows that the replacement was confirmed and
  // then refused for lack of the right.
  EXPECT_EQ(PutSymbol({"X"}), 1002);
  EXPECT_THAT(log_.Numbers(), ElementsAre(2024));
  EXPECT_EQ(AllFiles(), before);
}

TEST_F(SymbolTest, LaterNamesGetThePartsWhenTheFirstIsCancelled) {
  PutSymbol({"X"}, inverter_.Bytes());
  Answer(kCancel);
  // The parts are stored once for both names, so they must not depend on the first name being
  // accepted.
  ASSERT_EQ(PutSymbol({"X", "Y"}, gate_.Bytes()), kLmOk);
  EXPECT_EQ(GetSymbol("X"), inverter_.Bytes());
  EXPECT_EQ(GetSymbol("Y"), gate_.Bytes());
}

TEST_F(SymbolTest, CodeModelsKeepTheirPinsAndGetTheContourInTheirOrder) {
  const samples::Pins code_pins = {{"Y", 0x80}, {"A", 0x40}, {"B", 0x40}};
  PutCode({.models = {{"first"}, {"second"}}, .pins = code_pins});
  PutSymbol({"plain"});
  ASSERT_EQ(PutSymbol({"first", "second", "plain", "new"}, gate_.Bytes()), kLmOk);

  // The code pins run Y, A, B, so gate_'s "aaabbbyyy" is rearranged to "yyyaaabbb"; the second
  // part is not divided by pin and stays. "new", put in the same call, takes this form too, while
  // "plain" reads back as gate_.
  const Symbol reordered{.pins = code_pins, .contour_first = "yyyaaabbb", .contour_second = "outline"};
  for (const char* name : {"first", "second", "new"}) {
    EXPECT_EQ(GetSymbol(name), reordered.Bytes()) << name;
    EXPECT_EQ(ObjectInfo(name).type, kLmTypeCodeWithContour) << name;
  }
  EXPECT_EQ(GetSymbol("plain"), gate_.Bytes());
}

TEST_F(SymbolTest, MalformedDataIsRefusedBeforeAnythingIsWritten) {
  const std::string good = gate_.Bytes();
  const std::string before = AllFiles();
  // In the good symbol the model block covers bytes 12 to 189, the contour is at 203 and its
  // second part at 212. The two counts at 12 and 14 are both 3.
  const std::string cases[] = {
      Patched(good, 2, 20),                              // contour inside the model block
      Patched(good, 6, 100),                             // contour ends before it begins
      Patched(Patched(good, 2, 70'000), 6, 70'000),      // numbering too long for a record
      Patched(Patched(good, 6, 40'000), 10, 40'000, 2),  // contour too long for a record
      Patched(good, 12, 100, 2),                         // more descriptors than the pin area holds
      Patched(good, 14, 4, 2),                           // more names than it holds
      Patched(good, 14, -1, 2),                          // a negative count
  };
  for (const std::string& bytes : cases) EXPECT_EQ(PutSymbol({"X"}, bytes), 3405) << &bytes - cases;
  // An empty name spoils the whole call, so "X" is not stored either.
  EXPECT_EQ(PutSymbol({"X", ""}, good), 3405);
  EXPECT_EQ(AllFiles(), before);
}

TEST_F(SymbolTest, WritesNeedAKnownWritableLibrary) {
  LM_CHANGE_ACS_MODE(library_, kLmReadShared, nullptr);
  EXPECT_EQ(PutSymbol({"X"}), 1002);
  EXPECT_THAT(log_.Numbers(), ElementsAre(2007));
  library_ = 77;
  EXPECT_EQ(PutSymbol({"X"}), 1000);
}

TEST_F(SymbolTest, ADamagedRecordIsNoticed) {
  // A length that is plausible but differs from the stored record gives 22: the numbering has 12
  // bytes and not 4, the contour 16 and not 60'000. The other values give 1102.
  const struct {
    DirField field;
    int32_t value;
    int status;
  } cases[] = {
      {kModelOffsetField, 0, 1102},     {kModelLengthField, 0, 1102},
      {kModelReferenceField, 1, 1102},  {kModelReferenceField, INT32_MAX, 1102},
      {kNumberingLengthField, 0, 1102}, {kNumberingLengthField, 4, 22},
      {kContourLengthField, -7, 1102},  {kContourLengthField, 60'000, 22},
  };
  PutSymbol({"X"}, gate_.Bytes());
  for (const auto& [field, value, status] : cases) {
    // Put back after each case, so that the damages do not add up.
    const int32_t sound = Field("X", field);
    SetField("X", field, value);
    EXPECT_EQ(GetSymbol("X"), Failure(status)) << field << " " << value;
    SetField("X", field, sound);
  }
  // The files are closed first, so that the shortened .MOD is opened afresh.
  LM_CLOSE_FILES();
  testing::WriteFile(testing::kWorkLibrary + std::string(".MOD"), "cut off");
  EXPECT_EQ(GetSymbol("X"), Failure(1200));
}

TEST_F(SymbolTest, ASymbolTooLongForItsSizeWordIsNotHandedOut) {
  const Symbol large{.contour_second = samples::Pattern(65'500)};
  // The symbol takes 12 + 178 + 1 + 65'500 = 65'691 bytes, more than the 16-bit size in GetSymbol
  // can state. GetBlock has a 32-bit size and still returns it.
  ASSERT_EQ(PutSymbol({"X"}, large.Bytes()), kLmOk);
  EXPECT_EQ(GetSymbol("X"), Failure(22));
  EXPECT_EQ(GetBlock("X"), samples::Block{large}.Bytes());
  EXPECT_EQ(GetSymbol(std::string(25, 'X')), Failure(3405));
}

TEST_F(SymbolTest, PinDescriptorsAreRewrittenInPlace) {
  PutSymbol({"X"}, inverter_.Bytes());
  const LM_PIN_DESCRIPTOR descriptors[] = {{.flags = 0x40}, {.flags = 0x80}};
  EXPECT_EQ(LM_PUT_PIN_DESCRIPTORS(nullptr, library_, 1, descriptors, 1), 4003);
  EXPECT_EQ(LM_PUT_PIN_DESCRIPTORS(nullptr, library_, 9, descriptors, 2), 1001);
  EXPECT_EQ(LM_PUT_PIN_DESCRIPTORS(nullptr, library_, 1, descriptors, 2), kLmOk);
  const std::string expected = samples::PinBlock({{"A", 0x40}, {"Y", 0x80}});
  EXPECT_EQ(PinBlockOf("X", expected.size()), expected);

  // With one descriptor for two pins, the second would land on the names.
  PutSymbol({"Y"}, Patched(inverter_.Bytes(), 12, 1, 2));
  EXPECT_EQ(LM_PUT_PIN_DESCRIPTORS(nullptr, library_, 2, descriptors, 2), 1302);
}

TEST_F(SymbolTest, AnObjectWithoutAModelHasNoPinBlock) {
  PutSymbol({"X"});
  // With all three fields 0 the object counts as having no model, whereas the offset or the length
  // alone at 0 is damage, as in ADamagedRecordIsNoticed.
  for (const DirField field : {kModelOffsetField, kModelLengthField, kModelReferenceField})
    SetField("X", field, 0);
  EXPECT_EQ(PinBlockOf("X", 0), Failure(1302));
  EXPECT_EQ(ObjectInfo("X").type, kLmTypeSymbol);
  SetField("X", kKindField, 1);
  EXPECT_EQ(PinBlockOf("X", 0), "");
}

TEST_F(SymbolTest, AContourWithAnEmptyPartReadsBack) {
  PutSymbol({"X"}, gate_.Bytes());
  for (const auto& [first, second] : {std::pair{"first", ""}, {"", "second"}, {"", ""}}) {
    const Symbol symbol{.numbering = gate_.numbering, .contour_first = first, .contour_second = second};
    const std::string contour = symbol.contour_first + second;
    // Both parts go in one buffer, and the two lengths tell where to split it.
    ASSERT_EQ(LM_PUT_FACE_CONTOUR(nullptr, library_, 1, contour.data(), symbol.contour_first.size(),
                                  symbol.contour_second.size()),
              kLmOk);
    EXPECT_EQ(GetSymbol("X"), symbol.Bytes());
  }
  EXPECT_EQ(LM_PUT_FACE_CONTOUR(nullptr, library_, 1, samples::Pattern(80'000).data(), 40'000, 40'000), 3405);
}

TEST_F(SymbolTest, AnEmptyContourPutOnItsOwnIsStillARecord) {
  ASSERT_EQ(PutBlock("X", {.symbol = gate_, .netlist = "n"}), kLmOk);
  const int32_t key = Key("X");
  const auto type = [&] {
    LM_OBJ_TYPE code = -1;
    EXPECT_EQ(LM_GET_OBJECT_TYPE(library_, key, &code), kLmOk);
    return +code;
  };
  ASSERT_EQ(type(), 4);
  const int32_t records = RecordCount(".SYM");
  const int32_t position = Field("X", kContourPositionField);

  ASSERT_EQ(LM_PUT_FACE_CONTOUR(nullptr, library_, key, "", 0, 0), kLmOk);
  // Even an empty contour gets a record and a place of its own, and the object's type stays as it
  // was.
  EXPECT_EQ(RecordCount(".SYM"), records + 1);
  EXPECT_NE(Field("X", kContourPositionField), 0);
  EXPECT_NE(Field("X", kContourPositionField), position);
  EXPECT_EQ(type(), 4);
}

TEST_F(SymbolTest, NumberingAndLoadingAreReadByPosition) {
  PutSymbol({"X"}, gate_.Bytes());
  std::string buffer(12, '-');
  // Asking for 5 of the 12 stored bytes still fills the buffer with those 5 but returns 22.
  EXPECT_EQ(LM_GET_PIN_NUMBERING(library_, Info("X").numbering_position, 5, buffer.data()), 22);
  EXPECT_EQ(buffer, "1   2-------");
  EXPECT_EQ(LM_GET_PIN_NUMBERING(library_, 0, 12, buffer.data()), 1001);
  EXPECT_EQ(LM_GET_LOADING(library_, 0, 0, buffer.data()), 3412);
  EXPECT_EQ(LM_GET_LOADING(library_, 0, 4, buffer.data()), 1102);

  std::vector<int32_t> positions;
  for (const std::string loading : {"abc", "def", "ghijk"}) {
    ASSERT_EQ(LM_PUT_PIN_LOADING(nullptr, library_, 1, loading.data(), loading.size()), kLmOk);
    positions.push_back(Info("X").loading_position);
    EXPECT_EQ(LM_GET_LOADING(library_, positions.back(), loading.size(), buffer.data()), kLmOk);
    EXPECT_EQ(buffer.substr(0, loading.size()), loading);
  }
  // "def" has the length of "abc" and goes into the same record; "ghijk" is longer and gets
  // another.
  EXPECT_EQ(positions[0], positions[1]);
  EXPECT_NE(positions[1], positions[2]);
}

TEST_F(SymbolTest, AnEmptiedLoadingIsARecordOfItsOwnThatReadsAsEmpty) {
  PutSymbol({"X"}, gate_.Bytes());
  ASSERT_EQ(LM_PUT_PIN_LOADING(nullptr, library_, 1, "abc", 3), kLmOk);
  const int32_t filled = Info("X").loading_position;
  const int32_t records = RecordCount(".PIN");

  ASSERT_EQ(LM_PUT_PIN_LOADING(nullptr, library_, 1, nullptr, 0), kLmOk);
  const int32_t emptied = Info("X").loading_position;
  EXPECT_EQ(RecordCount(".PIN"), records + 1);
  EXPECT_NE(emptied, 0);
  EXPECT_NE(emptied, filled);
  std::string buffer(4, '-');
  // Asking for 4 bytes of an empty record succeeds and writes none, unlike position 0, which gives
  // 1102 for the same length.
  EXPECT_EQ(LM_GET_LOADING(library_, emptied, 4, buffer.data()), kLmOk);
  EXPECT_EQ(buffer, "----");

  // As long as the length stays, the record does.
  ASSERT_EQ(LM_PUT_PIN_LOADING(nullptr, library_, 1, nullptr, 0), kLmOk);
  EXPECT_EQ(Info("X").loading_position, emptied);
  EXPECT_EQ(RecordCount(".PIN"), records + 1);
}

TEST_F(SymbolTest, DeletingCountsOffASharedBlockWithItsLastUser) {
  PutSymbol({"X", "Y"});
  const int32_t size = Info("X").model_size;
  EXPECT_EQ(LM_DELETE_OBJECT(library_, 2), kLmOk);
  // "Y" is gone, but "X" still uses the block, so its bytes keep counting until the second delete.
  EXPECT_EQ(LiveBytes(".MOD"), size);
  EXPECT_EQ(GetSymbol("X"), Symbol().Bytes());
  EXPECT_EQ(LM_DELETE_OBJECT(library_, 2), 1001);
  EXPECT_EQ(LM_DELETE_OBJECT(library_, 1), kLmOk);
  EXPECT_EQ(LiveBytes(".MOD"), 0);
  PutSymbol({"X"});
  // The keys of deleted objects are not given out again, even though the library was empty.
  EXPECT_EQ(Key("X"), 3);

  LM_CHANGE_ACS_MODE(library_, kLmReadShared, nullptr);
  EXPECT_EQ(LM_DELETE_OBJECT(library_, 3), 1002);
  EXPECT_EQ(Key("X"), 3);
}

}  // namespace
}  // namespace pexin::library
