/*
 * Stores blocks, which bundle a symbol, a netlist, a schematic and a trailer, and checks what
 * comes back and what stays in the library files. PutFile and PutBlock store a whole block,
 * PutSchematic replaces just the schematic, and GetBlock returns the block without its netlist,
 * which GetNetlist reads. Several tests compare AllFiles before and after a refused call, or
 * damage directory fields with SetField, to see that errors are noticed and leave the stored data
 * alone.
 */
#include "library/objects/tests/objects_fixture.h"
#include "platform/records/file.h"

namespace pexin::library {
namespace {

using namespace std::string_literals;
using samples::Block;
using samples::Patched;
using samples::Pattern;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BlockTest : public ObjectsFixture {
 protected:
  // The key goes both ways: 0 stores by name, another value picks the object to store into, and
  // the call leaves the object's key in it. The name is taken by value because the call wants a
  // writable buffer.
  LM_STATUS PutFile(std::string name, const std::string& bytes, int32_t& key) {
    return LM_PUT_BLOCK_F(nullptr, library_, name.data(), nullptr, Input(bytes), &key);
  }

  // The call reports no length, so the caller says how many bytes to take from the data.
  std::string ContentsAndSheet(int16_t with_contents, int16_t sheet, size_t size) {
    void* data = nullptr;
    const LM_STATUS status = LM_GET_CONT_AND_SHEET(&library_, 1, with_contents, sheet, &data);
    return Taken(status, data, size);
  }

  // Puts an empty block file in place of the library's, since the record length decides which
  // block format is used. The files are closed first so that no open handle goes on using the
  // removed one.
  void UseBlockFileOf(uint16_t record_length) {
    const std::string path = testing::kWorkLibrary + ".BLK"s;
    LM_CLOSE_ALL_FILES();
    ASSERT_TRUE(platform::RemoveFile(path));
    ASSERT_EQ(records::Create(testing::HostPath(path), {.record_length = record_length, .variable = true}),
              records::Status::Ok);
  }

  // Long blocks make no readable failure message.
  bool Holds(const std::string& name, const std::string& schematic) {
    return GetBlock(name) == Block{.schematic = schematic}.Bytes();
  }
};

TEST_F(BlockTest, AFileReadsBackWithoutItsNetlistAndTheUnusedTrailer) {
  Block block{.symbol = {.numbering = "1   2   3   ", .contour_first = "aaabbbyyy"},
              .netlist = Pattern(70'000),
              .schematic = "schematic",
              .trailer = "trail:\x0A\0++ unused"s};
  int32_t key = 0;
  ASSERT_EQ(PutFile("top", block.Bytes(), key), kLmOk);
  EXPECT_EQ(key, 1);
  EXPECT_TRUE(GetNetlist("top") == block.netlist);
  EXPECT_EQ(ObjectInfo("top").type, kLmTypeNetlistWithContourAndBlock);
  EXPECT_STREQ(ObjectInfo("top").second_name, "TOP");
  block.netlist.clear();
  // The trailer carries its own length: "trail:" is 6 bytes, the next two hold 10, and "++" fills
  // it up to 10. The text " unused" lies beyond that and is not kept.
  block.trailer.resize(10);
  EXPECT_EQ(GetBlock("top"), block.Bytes());
}

TEST_F(BlockTest, EverySizeUpToTheLimitReadsBack) {
  // The sizes sit on and just past multiples of the 32,000-byte chunk: 64,000 is 2 chunks, 608,000
  // is 19, and the limit of 640,000 is 20.
  for (const size_t size : {0, 1, 32'000, 32'001, 64'000, 608'000, 608'001, 640'000}) {
    ASSERT_EQ(PutBlock("top", {.schematic = Pattern(size)}), kLmOk) << size;
    EXPECT_TRUE(Holds("top", Pattern(size))) << size;
  }
}

TEST_F(BlockTest, ALongBlockIsStoredBehindItsChunkDescriptor) {
  PutBlock("top", {.schematic = Pattern(32'001)});
  records::File blk;
  platform::Bytes record;
  blk.Open(testing::HostPath(testing::kWorkLibrary + ".BLK"s), records::Mode::kReadOnly);
  blk.StepFirst(record);
  platform::ByteReader reader(record);
  std::vector<uint32_t> words(16);
  for (uint32_t& word : words) word = reader.U32();
  // The first chunk starts at 268, right after the descriptor, and holds 32,000 bytes; the second
  // starts at 268 + 32,000 = 32,268 and holds the one byte left. The first word is the total of
  // 32,001.
  EXPECT_THAT(words,
              ElementsAre(32'001, 0, 1040, 0, 0x80000001, 3, 16, 252, 0, 268, 32'000, 0, 32'268, 1, 0, 0));
  EXPECT_EQ(record.size(), 268 + 32'001);
}

TEST_F(BlockTest, ABlockOverTheLimitLeavesTheStoredOne) {
  PutBlock("top", {.schematic = Pattern(100'000)});
  PutText("top", "attributes");
  const std::string before = AllFiles();
  EXPECT_EQ(PutBlock("top", {.schematic = Pattern(640'001)}), 22);
  EXPECT_EQ(PutSchematic("top", Pattern(640'001)), 22);
  EXPECT_THAT(log_.Numbers(), ElementsAre(1016, 1016));
  EXPECT_EQ(log_.Texts().at(0), "Sorry, version '615' cannot save record > 640000B");
  // The length must be checked before the first write, as even the attributes and the old block
  // have to survive both refusals.
  EXPECT_EQ(AllFiles(), before);
  EXPECT_TRUE(Holds("top", Pattern(100'000)));
  EXPECT_EQ(GetText("top"), "attributes");
}

TEST_F(BlockTest, TheOldFormatTakesShorterBlocksAndAnUnknownOneNone) {
  UseBlockFileOf(2);
  EXPECT_EQ(PutBlock("top", {.schematic = Pattern(53'000)}), kLmOk);
  // The limit of this format is 53,000 bytes. One byte more is refused, and the block stored
  // before it stays readable.
  EXPECT_EQ(PutBlock("top", {.schematic = Pattern(53'001)}), 22);
  EXPECT_TRUE(Holds("top", Pattern(53'000)));
  UseBlockFileOf(8);
  EXPECT_EQ(GetBlock("top"), Failure(22));
  EXPECT_THAT(log_.Numbers(), ElementsAre(2016, 2017, 1013));
}

TEST_F(BlockTest, AnUpdateKeepsTheKeyAndClearsTheOtherParts) {
  PutBlock("top", {.netlist = "old nets"});
  PutText("top", "attributes");
  LM_SET_OBJ_ATTRIB(library_, 1, 6);
  int32_t key = 0;
  ASSERT_EQ(PutFile("top", Block{.symbol = {.pins = {}}, .netlist = "new"}.Bytes(), key), kLmOk);
  // The new symbol has no pins, and still the user is not asked: a block stored over a block is an
  // update, not a replacement.
  EXPECT_THAT(user_.boxes, IsEmpty());
  EXPECT_EQ(Key("top"), 1);
  EXPECT_EQ(GetText("top"), "");
  EXPECT_EQ(Info("top").attribute, 0);
  // Just the 3 bytes of "new" count as live; the 8 of "old nets" were taken off.
  EXPECT_EQ(LiveBytes(".NET"), 3);
}

TEST_F(BlockTest, AFileStoredByKeyRenamesTheObjectUnlessTheNameIsTaken) {
  PutSymbol({"one", "two"});
  int32_t key = 1;
  // Key 1 belongs to "one", and the name "two" is held by key 2, so the store is refused and
  // neither object changes.
  EXPECT_EQ(PutFile("two", Block{.schematic = "new"}.Bytes(), key), 5);
  EXPECT_TRUE(Holds("two", ""));
  EXPECT_EQ(PutFile("three", Block{.schematic = "new"}.Bytes(), key), kLmOk);
  EXPECT_EQ(Key("three"), 1);
  key = 9;
  EXPECT_EQ(PutFile("three", Block().Bytes(), key), 1001);
}

TEST_F(BlockTest, ACodeModelIsReplacedOnlyByAGoodFileAndAfterAQuestion) {
  PutCode({.models = {{"top"}}});
  const std::string good = Block{.schematic = "sheet"}.Bytes();
  const std::string before = AllFiles();
  int32_t key = 1;
  // The cancel serves the first store, which returns kLmOk although nothing is written. The OK is
  // for the last one: a bad file that got as far as the question would use it up.
  user_.answers = {platform::Answer::kCancel, platform::Answer::kOk};
  EXPECT_EQ(PutFile("top", good, key), kLmOk);
  EXPECT_EQ(LM_PUT_BLOCK_F(nullptr, library_, nullptr, nullptr, "C:\\MISSING", &key), 702);
  for (const std::string& bad : {good.substr(0, 25), good.substr(0, good.size() - 1), Patched(good, 10, 30),
                                 Patched(good, 22, -1), Patched(good, 22, INT32_MAX)}) {
    EXPECT_EQ(PutFile("top", bad, key), 1200);
  }
  EXPECT_EQ(AllFiles(), before);

  EXPECT_EQ(PutFile("top", good, key), kLmOk);
  // A replacement gets a new key, unlike an update, which keeps the old one.
  EXPECT_EQ(key, 2);
  EXPECT_EQ(GetBlock("top"), good);
}

TEST_F(BlockTest, AReplacementGivesItsKeyEvenWhenTidyingUpFails) {
  PutCode({.models = {{"top"}}});
  // A false source length makes giving up the old parts fail. That step follows the swap, so the
  // call returns 43 while the new object is already in place under key 2.
  SetField("TOP", kSourceLengthField, 5);
  Answer(platform::Answer::kOk);
  int32_t key = 1;
  EXPECT_EQ(PutFile("top", Block().Bytes(), key), 43);
  EXPECT_EQ(key, 2);
  EXPECT_EQ(Key("top"), 2);
}

TEST_F(BlockTest, TheTraceNamesThePartInWhichAFileEnds) {
  // Each file is cut short by the given number of bytes, and the trace must name the read that
  // then fails. A netlist of 32,768 bytes is read as 32,767 and then 1: one byte missing stops the
  // second read, two stop the first. A netlist of 32,767 takes a single read with its own message.
  const struct {
    Block block;
    size_t missing;
    const char* line;
  } cases[] = {
      {{}, 1, "read model size"},
      {{.symbol = {.numbering = "1   2   3   "}}, 1, "read pin_numberring"},
      {{.symbol = {.contour_second = "outline"}}, 1, "read symbol"},
      {{.netlist = Pattern(32'767)}, 1, "read netlist3"},
      {{.netlist = Pattern(32'768)}, 1, "read netlist2"},
      {{.netlist = Pattern(32'768)}, 2, "read netlist"},
      {{.schematic = "sheet"}, 1, "Cannot copy_file2mem '5' bytes"},
  };
  StartTracing();
  for (const auto& [block, missing, line] : cases) {
    const std::string bytes = block.Bytes();
    int32_t key = 0;
    log_.Clear();
    EXPECT_EQ(PutFile("top", bytes.substr(0, bytes.size() - missing), key), 1200);
    EXPECT_THAT(log_.Texts(), ::testing::Contains(::testing::EndsWith(line)));
  }
}

TEST_F(BlockTest, ASchematicIsDeletedWithItsLastUser) {
  PutBlock("one", {.schematic = "shared"});
  PutBlock("two", {});
  // Copying position and length makes both objects point to one block record, as sharers do.
  for (const DirField field : {kBlockPositionField, kBlockLengthField})
    SetField("TWO", field, Field("ONE", field));

  ASSERT_EQ(PutSchematic("one", "first"), kLmOk);
  EXPECT_TRUE(Holds("one", "first"));
  EXPECT_TRUE(Holds("two", "shared"));
  library_ = 0;
  ASSERT_EQ(PutSchematic("two", "second"), kLmOk);
  EXPECT_TRUE(Holds("two", "second"));
  // The record "shared" outlived the first replacement because TWO still used it, and went with
  // the second. What remains is "first" and "second".
  EXPECT_EQ(RecordCount(".BLK"), 2);
}

TEST_F(BlockTest, ASchematicNeedsItsObjectAndAllOfItsFile) {
  PutBlock("top", {.schematic = "sheet"});
  std::string name = "top";
  EXPECT_EQ(PutSchematic("other", "new"), 1001);
  // The two numbers reach to 3 + 1 = 4, past the three bytes of the file. In the next call 4 and
  // -1 add up to 3, so a check of the sum alone would let the negative number through.
  EXPECT_EQ(LM_PUT_BLOCK_SCHEMATIC(nullptr, library_, name.data(), Input("new"), 3, 1), 1200);
  EXPECT_EQ(LM_PUT_BLOCK_SCHEMATIC(nullptr, library_, name.data(), Input("new"), 4, -1), 3405);
  EXPECT_EQ(LM_PUT_BLOCK_SCHEMATIC(nullptr, library_, name.data(), "C:\\MISSING", 3, 0), 1001);
  EXPECT_EQ(log_.Numbers().back(), 1012);
  EXPECT_TRUE(Holds("top", "sheet"));
}

TEST_F(BlockTest, AReaderNeverMeetsASchematicThatAnotherProcessIsReplacing) {
  PutBlock("top", {.schematic = "a"});
  // Files left open across the fork would be shared by both processes, along with their read
  // positions.
  LM_CLOSE_ALL_FILES();
  testing::ForkedChild writer([this] {
    for (int i = 0; i < 40; ++i) {
      if (PutSchematic("top", "a") != kLmOk) return 1;
    }
    // The plus turns the status into an int, the type of the other return, as a lambda without a
    // declared return type needs both to agree.
    return +PutSchematic("top", "last");
  });
  const std::string earlier = Block{.schematic = "a"}.Bytes();
  std::string block = earlier;
  // Replacing "a" by "a" must not be visible at all, so the loop ends at the first different
  // result. A failed or mixed read ends it too and then fails the comparison; the bound ends it if
  // the writer gets stuck.
  for (int reads = 0; block == earlier && reads < 1'000'000; ++reads) block = GetBlock("top");
  EXPECT_EQ(block, Block{.schematic = "last"}.Bytes());
}

TEST_F(BlockTest, ContentsAndOneSheetAreCutFromTheBlock) {
  const std::string contents = "\x08\0\0\0cont"s;
  // The contents start with their own length, 8. A two-byte count of sheets follows at offset 8,
  // then six bytes for each sheet, beginning with its start within the data at offset 22.
  const std::string block = contents + "\2\0"s + "\0\0\0\0--"s + "\3\0\0\0--"s + "onetwo";
  PutBlock("top", {.schematic = block});
  EXPECT_EQ(ContentsAndSheet(1, 0, 8), contents);
  EXPECT_EQ(ContentsAndSheet(0, 1, 6), "onetwo");
  // Sheet 2 starts at 3, so "two" is copied and the rest of the six data bytes is zero. Sheet 1
  // starts at 0 and runs on through "onetwo", not stopping where sheet 2 begins.
  EXPECT_EQ(ContentsAndSheet(1, 2, 14), contents + "two\0\0\0"s);
  EXPECT_EQ(ContentsAndSheet(0, 0, 1), "");
  EXPECT_EQ(ContentsAndSheet(0, 3, 0), Failure(4001));
  EXPECT_EQ(ContentsAndSheet(0, -1, 0), Failure(4001));

  // In turn: contents longer than the block, nine sheets whose table would end at 10 + 9 * 6 = 64
  // in a block of 28 bytes, and a start of 7 in six bytes of data.
  for (const std::string& bad : {Patched(block, 0, 99), Patched(block, 8, 9, 2), Patched(block, 16, 7)}) {
    PutSchematic("top", bad);
    EXPECT_EQ(ContentsAndSheet(1, 2, 0), Failure(1102));
  }
}

TEST_F(BlockTest, DamagedBlockFieldsAreNoticed) {
  PutBlock("top", {.schematic = Pattern(40'000)});
  SetField("TOP", kTrailerLengthField, 40'001);
  EXPECT_EQ(GetBlock("top"), Failure(1102));
  // Earlier damage stays in place, so the status also shows which check comes first: the wrong
  // block length gives 22 although the trailer length is still too large.
  SetField("TOP", kBlockLengthField, 100);
  EXPECT_EQ(GetBlock("top"), Failure(22));
  SetField("TOP", kBlockPositionField, 0);
  EXPECT_EQ(GetBlock("top"), Failure(1102));
}

}  // namespace
}  // namespace pexin::library
