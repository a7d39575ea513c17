/*
 * Checks the parts that an object can be given besides its symbol: netlist, initial state, screen
 * description and text. Each test starts with the objects "one" and "two", which are put in one
 * call and so have keys 1 and 2 and share a model block. A test writes a part, reads it back and
 * may also look at the raw files, the log or the questions asked, because a refused write must
 * leave the stored data as it was.
 */
#include "library/objects/tests/objects_fixture.h"

namespace pexin::library {
namespace {

using samples::Patched;
using samples::Pattern;
using samples::ScreenFile;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PartsTest : public ObjectsFixture {
 protected:
  PartsTest() { PutSymbol({"one", "two"}); }

  // LM_GET_SCREEN_DESCR names neither library nor key: it hands out what the size call before it
  // selected, so the two belong together. The size is really unsigned: 40'000 comes back as
  // -25'536, and the cast restores it.
  std::string Screen(int32_t key) {
    int16_t size = -1;
    if (const LM_STATUS status = LM_GET_SCREEN_DESCR_SIZE(library_, key, &size)) return Failure(status);
    std::string screen(static_cast<uint16_t>(size), '-');
    LM_GET_SCREEN_DESCR(size, screen.data());
    return screen;
  }

  // Folds both outcomes into one number: 0 or 1 is the flag, a larger value the error status.
  int HasNetlist(int32_t key) {
    int16_t flag = -1;
    const LM_STATUS status = LM_IF_BLOCK(library_, key, &flag);
    return status != kLmOk ? status : flag;
  }
};

TEST_F(PartsTest, ANetlistReplacesTheOldOneAndSetsThePortOffsets) {
  EXPECT_EQ(GetNetlist("one"), Failure(0));
  ASSERT_EQ(LM_PUT_NETLIST(nullptr, library_, 1, Input("old netlist")), kLmOk);
  ASSERT_EQ(LM_PUT_NETLIST(nullptr, library_, 1, Input("new")), kLmOk);
  EXPECT_THAT(log_.lines, IsEmpty());
  EXPECT_EQ(GetNetlist("one"), "new");
  EXPECT_EQ(LiveBytes(".NET"), 3);
  EXPECT_EQ(Info("one").kind, kLmModelNetlist);
  EXPECT_EQ(HasNetlist(1), 1);
  EXPECT_EQ(HasNetlist(2), 0);

  // With a netlist a pin takes 14 bytes instead of the 10 that PinBlock counts, so the length at 8
  // is 14 * 3 + 4 = 46. Each descriptor gains 0x8000 in its flags and, in its second half, an
  // offset: 4, 18 and 32.
  std::string expected = Patched(samples::PinBlock({{"A", 0x8040}, {"B", 0x8040}, {"Y", 0x8080}}), 8, 46);
  for (int i = 0; i < 3; ++i) expected = Patched(expected, 148 + 8 * i + 4, 14 * i + 4);
  EXPECT_EQ(LibraryFile(".MOD").substr(4), expected + '\0');
}

TEST_F(PartsTest, TheDataFilesCanBeReadThroughTheirHandles) {
  LM_PUT_NETLIST(nullptr, library_, 1, Input("nets"));
  const auto read_from = [](int16_t handle, int32_t offset) {
    auto file = platform::File::FromHandle(handle);
    file->Seek(offset);
    return std::string(platform::AsText(*file->ReadRest()));
  };
  EXPECT_EQ(read_from(LM_GET_MOD_HANDLE(library_), 0), LibraryFile(".MOD"));
  LM_CLOSE_FILES();
  int16_t handle = 0;
  ASSERT_EQ(LM_GET_NETLIST(library_, &handle), kLmOk);
  EXPECT_EQ(HasNetlist(1), 1);  // must leave the handle open
  ASSERT_TRUE(platform::File::FromHandle(handle));
  EXPECT_EQ(read_from(handle, Info("one").netlist_offset), "nets");
  EXPECT_EQ(LM_GET_MOD_HANDLE(77), 1000);
}

TEST_F(PartsTest, ANetlistIsRefusedForCodeAndOnlyWarnsAboutAnOddPortTable) {
  PutCode({.models = {{"code"}}});
  // Behind the 12-byte head, offset 8 of the model block holds the length that PinBlock sets to
  // 34; 99 does not match the pins.
  PutSymbol({"odd"}, Patched(samples::Symbol().Bytes(), 12 + 8, 99));
  EXPECT_EQ(LM_PUT_NETLIST(nullptr, library_, Key("code"), Input("nets")), 1301);
  EXPECT_EQ(LM_PUT_NETLIST(nullptr, library_, Key("odd"), Input("nets")), kLmOk);
  EXPECT_THAT(log_.Numbers(), ElementsAre(1301, 2019));
  EXPECT_EQ(LM_PUT_NETLIST(nullptr, library_, Key("odd"), "C:\\MISSING"), 1200);
  EXPECT_EQ(GetNetlist("odd"), "nets");
}

TEST_F(PartsTest, AnEmptyNetlistIsNoneAndOneWithoutAPlaceIsDamage) {
  PutBlock("empty", {});
  PutBlock("full", {.netlist = "nets"});
  EXPECT_EQ(HasNetlist(Key("empty")), 0);
  EXPECT_EQ(GetNetlist("empty"), Failure(0));
  // Clears the offset and nothing else, so this reads as damage and not, like the empty netlist
  // above, as none.
  SetField("FULL", kNetlistOffsetField, 0);
  EXPECT_EQ(HasNetlist(Key("full")), 1102);
  EXPECT_EQ(HasNetlist(99), 1001);
}

TEST_F(PartsTest, AnInitialStateHasOneTo61439Bytes) {
  std::string state(61'439, '-');
  int16_t size = -1;
  EXPECT_EQ(LM_GET_INI_SIZE(library_, 1, &size), kLmOk);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(LM_GET_INITIAL_STATE(library_, 1, state.data()), 3412);
  EXPECT_EQ(LM_PUT_INI(nullptr, library_, 1, Input("")), 1201);
  EXPECT_EQ(LM_PUT_INI(nullptr, library_, 1, Input(Pattern(61'440))), 1201);
  EXPECT_EQ(LM_PUT_INI(nullptr, library_, 9, Input("state")), 1001);

  ASSERT_EQ(LM_PUT_INI(nullptr, library_, 1, Input(Pattern(61'439))), kLmOk);
  EXPECT_EQ(LM_GET_INI_SIZE(library_, 1, &size), kLmOk);
  EXPECT_EQ(static_cast<uint16_t>(size), 61'439);
  EXPECT_EQ(LM_GET_INITIAL_STATE(library_, 1, state.data()), kLmOk);
  EXPECT_TRUE(state == Pattern(61'439));
  EXPECT_EQ(ObjectInfo("one").has_initial_state, 1);

  LM_PUT_SCREEN_DESCR(nullptr, library_, Input(ScreenFile({"one"}, "screen")));
  // A screen alone gives 0x43, as another test here shows, so the initial state adds 0x20.
  EXPECT_EQ(Info("one").kind, 0x63);
}

TEST_F(PartsTest, AScreenDescriptionGoesToEachNamedObjectThatMayTakeIt) {
  const std::string large = Pattern(40'000);
  ASSERT_EQ(LM_PUT_SCREEN_DESCR(nullptr, library_, Input(ScreenFile({"missing", "one"}, large))), kLmOk);
  EXPECT_EQ(Screen(2), "");
  // "one" already has a description, so it raises the question and the cancel keeps its 40'000
  // bytes; "two" has none and takes the new one unasked.
  Answer(platform::Answer::kCancel);
  ASSERT_EQ(LM_PUT_SCREEN_DESCR(nullptr, library_, Input(ScreenFile({"one", "two"}, "new"))), kLmOk);
  EXPECT_EQ(user_.boxes.size(), 1);
  EXPECT_TRUE(Screen(1) == large);
  EXPECT_EQ(Screen(2), "new");
  EXPECT_EQ(Screen(9), Failure(1001));
}

TEST_F(PartsTest, AScreenFileWithoutDataGivesAnEmptyRecordThatReadsAsEmpty) {
  const int32_t records = RecordCount(".VIS");
  ASSERT_EQ(LM_PUT_SCREEN_DESCR(nullptr, library_, Input(ScreenFile({"one", "two"}, ""))), kLmOk);
  EXPECT_EQ(RecordCount(".VIS"), records + 1);
  EXPECT_EQ(Info("one").kind, 0x43);
  EXPECT_EQ(Info("two").kind, 0x43);
  int16_t size = -1;
  EXPECT_EQ(LM_GET_SCREEN_DESCR_SIZE(library_, 1, &size), kLmOk);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(Screen(2), "");
}

TEST_F(PartsTest, AScreenDescriptionIsFetchedOnceAndNoFurtherThanItGoes) {
  LM_PUT_SCREEN_DESCR(nullptr, library_, Input(ScreenFile({"one"}, "abc")));
  int16_t size = 0;
  std::string buffer(6, '-');
  LM_GET_SCREEN_DESCR_SIZE(library_, 1, &size);
  // The first call asks for 6 bytes and gets the 3 there are; the second finds nothing left, so
  // the dashes stay.
  LM_GET_SCREEN_DESCR(6, buffer.data());
  LM_GET_SCREEN_DESCR(3, buffer.data() + 3);
  EXPECT_EQ(buffer, "abc---");
}

TEST_F(PartsTest, AMalformedScreenFileWritesNothing) {
  const std::string good = ScreenFile({"one"}, "data");
  const std::string before = AllFiles();
  // The good file has its data offset at 17, the name count at 21, names from 23 and data at 30.
  // The bad ones are a byte short of the head, point past the end, before the start or into the
  // names, or count two names where one is terminated, or -1.
  for (const std::string& bad : {good.substr(0, 22), Patched(good, 17, 999), Patched(good, 17, -1),
                                 Patched(good, 17, 24), Patched(good, 21, 2, 2), Patched(good, 21, -1, 2)}) {
    EXPECT_EQ(LM_PUT_SCREEN_DESCR(nullptr, library_, Input(bad)), 1200);
  }
  EXPECT_EQ(AllFiles(), before);
}

TEST_F(PartsTest, ATextOfAnyAllowedSizeReadsBackAndAnEmptiedOneIsNone) {
  // The order makes the text grow to the largest 16-bit size, shrink, vanish and come back.
  for (const size_t size : {5, 65'535, 1, 0, 2}) {
    ASSERT_EQ(PutText("one", Pattern(size)), kLmOk);
    EXPECT_TRUE(GetText("one") == Pattern(size)) << size;
  }
  EXPECT_EQ(PutText("one", Pattern(65'536)), 3405);
  EXPECT_EQ(GetText("one"), Pattern(2));
  EXPECT_EQ(PutText("missing", "text"), 1001);
  EXPECT_EQ(GetText("missing"), Failure(4));
}

TEST_F(PartsTest, ATextThatCannotBeReadIsHandedOutWithItsStatus) {
  PutText("one", "longer than recorded");
  SetField("ONE", kTextLengthField, 6);
  int32_t key = 1;
  uint16_t size = 0;
  void* text = nullptr;
  EXPECT_EQ(LM_GET_SIMPLE_OBJECT(&library_, nullptr, &size, &text, &key), 22);
  // kLmOk is passed in place of the 22 so that Taken shows the bytes: the block holds the first 6
  // of the 20 stored.
  EXPECT_EQ(Taken(kLmOk, text, size), "longer");
  SetField("ONE", kTextLengthField, INT32_MAX);
  EXPECT_EQ(GetText("one"), Failure(1102));
}

TEST_F(PartsTest, ObjectsThatShareATextChangeTogether) {
  PutSymbol({"cleared", "apart"});
  PutText("one", "shared");
  PutText("apart", "own");
  for (const char* name : {"TWO", "CLEARED"}) {
    // Copying place and length by hand makes three objects share one text.
    for (const DirField field : {kTextPositionField, kTextLengthField})
      SetField(name, field, Field("ONE", field));
  }
  PutText("cleared", "");
  EXPECT_EQ(GetText("two"), "shared");

  // The longer text must reach the objects that still share the old one; "cleared" has let go of
  // it and stays empty.
  ASSERT_EQ(PutText("one", "a longer text"), kLmOk);
  EXPECT_EQ(GetText("one"), "a longer text");
  EXPECT_EQ(GetText("two"), "a longer text");
  EXPECT_EQ(GetText("cleared"), "");
  EXPECT_EQ(GetText("apart"), "own");

  // One whose text was cleared gets a text of its own.
  ASSERT_EQ(PutText("cleared", "its own"), kLmOk);
  EXPECT_EQ(GetText("cleared"), "its own");
  EXPECT_EQ(GetText("one"), "a longer text");
  EXPECT_EQ(GetText("two"), "a longer text");
  ASSERT_EQ(PutText("one", "changed"), kLmOk);
  EXPECT_EQ(GetText("two"), "changed");
  EXPECT_EQ(GetText("cleared"), "its own");
}

}  // namespace
}  // namespace pexin::library
