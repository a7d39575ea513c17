/*
 * Checks which parts of an object its other names share and which belong to one name alone, on a
 * library that the constructor fills with samples. Values go in through the LM_PUT calls under one
 * name and are read back under another, so a change that reaches too many names, or too few, shows
 * up. Generics and Numbering work out a returned block's length themselves, since the calls do not
 * give it.
 */
#include "library/upkeep/tests/upkeep_fixture.h"

namespace pexin::library {
namespace {

using namespace pexin::testing;

class DetailsTest : public UpkeepFixture {
 protected:
  DetailsTest() { FillLibrary(work_library_); }

  std::string Generics(const std::string& name) {
    const ModelInfo info = Info(name);
    void* block = nullptr;
    const LM_STATUS status = LM_GET_GENERIC(library_, info.key, &block);
    return Taken(status, block, info.descriptors_size + info.values_size);
  }

  // What LM_GET_PIN gives behind the pin block.
  std::string Numbering(const std::string& name) {
    const std::string pins = samples::PinBlock(samples::kGatePins);
    const int32_t size = Field(name, kNumberingLengthField);
    void* block = nullptr;
    int16_t has_numbering = -1;
    const LM_STATUS status = LM_GET_PIN(library_, Key(name), &block, &has_numbering);
    const std::string bytes = Taken(status, block, pins.size() + size);
    EXPECT_THAT(bytes, ::testing::StartsWith(pins));
    EXPECT_EQ(has_numbering, size != 0);
    return bytes.substr(pins.size());
  }
};

TEST_F(DetailsTest, ACommentLiesInTheSharedModelHeader) {
  // The 200 characters are cut to kLmCommentSize, and NAND2 shows the comment that was put on
  // kAnd2.
  ASSERT_EQ(LM_PUT_OBJ_COMMENT(library_, kAnd2, std::string(200, 'c').c_str()), kLmOk);
  EXPECT_EQ(GetComment("NAND2"), std::string(kLmCommentSize, 'c'));
  ASSERT_EQ(LM_PUT_OBJ_COMMENT(library_, kAnd2, "gate"), kLmOk);
  // Equal bytes prove that nothing of the longer comment is left behind the short one.
  EXPECT_EQ(GetSymbol("AND2"), GateSymbol("gate").Bytes());
}

TEST_F(DetailsTest, ACommentNeedsAWholeHeader) {
  // Three ways to lack a whole header: a length of 100, an offset of zero and an offset of a
  // million.
  SetField("AND2", kModelLengthField, 100);
  SetField("NAND2", kModelOffsetField, 0);
  SetField("MACRO", kModelOffsetField, 1'000'000);
  const std::string before = AllFiles();
  for (const int32_t key : {kAnd2, kNand2, kMacro})
    EXPECT_EQ(LM_PUT_OBJ_COMMENT(library_, key, "text"), 1102);
  EXPECT_EQ(AllFiles(), before);

  // Reading differs from writing here: the short model still gives 1102, but an offset of zero
  // reports success and leaves the caller's buffer alone.
  EXPECT_EQ(GetComment("AND2"), Failure(1102));
  char untouched[kLmCommentSize] = "as it was";
  EXPECT_EQ(LM_GET_OBJ_COMMENT(library_, kNand2, untouched), kLmOk);
  EXPECT_STREQ(untouched, "as it was");
}

TEST_F(DetailsTest, AnEquivalentHasGenericValuesAndPinNumbersOfItsOwn) {
  ASSERT_EQ(LM_CREATE_EQUIVALENT(library_, kCounter, "TWIN"), kLmOk);
  EXPECT_EQ(CountOf(library_), 6);
  // Only the eleven bytes that "slow values" takes are kept, so " and more" is dropped.
  ASSERT_EQ(LM_PUT_GENERIC_VALUE(0, library_, Key("TWIN"), "twin values and more"), kLmOk);
  ASSERT_EQ(LM_PUT_PIN_NUMBERING(0, library_, Key("TWIN"), "7   8   9   ", 12), kLmOk);
  EXPECT_EQ(Generics("TWIN"), "generic descriptorstwin values");
  EXPECT_EQ(Generics("COUNTER"), "generic descriptorsslow values");
  EXPECT_EQ(Numbering("TWIN"), "7   8   9   ");
  EXPECT_EQ(Numbering("COUNTER"), "1   2   3   ");

  EXPECT_EQ(Generics("AND2"), "");
  EXPECT_EQ(LM_PUT_GENERIC_VALUE(0, library_, kAnd2, "values"), 1102);
}

TEST_F(DetailsTest, ASharedNumberingChangesForAllOnlyAtItsOwnSize) {
  // Twelve bytes match the stored size, so the shared numbering itself changes and FASTER sees it.
  // Four bytes do not, so COUNTER gets a numbering of its own and FASTER keeps the twelve.
  ASSERT_EQ(LM_PUT_PIN_NUMBERING(0, library_, kCounter, "4   5   6   ", 12), kLmOk);
  ASSERT_EQ(LM_PUT_PIN_NUMBERING(0, library_, kCounter, "7   ", 4), kLmOk);
  EXPECT_EQ(Numbering("COUNTER"), "7   ");
  ASSERT_EQ(LM_PUT_PIN_NUMBERING(0, library_, kCounter, nullptr, 0), kLmOk);
  EXPECT_EQ(Numbering("COUNTER"), "");
  EXPECT_EQ(Numbering("FASTER"), "4   5   6   ");
}

TEST_F(DetailsTest, APartNumberIsTheSecondNameOfAnObjectWithoutContents) {
  ASSERT_EQ(LM_CHANGE_ACS_MODE(library_, kLmReadShared, nullptr), kLmOk);
  EXPECT_EQ(LM_PUT_PART_NUMBER(nullptr, library_, kAnd2, "74ls08"), kLmOk);
  EXPECT_EQ(LM_PUT_PART_NUMBER(nullptr, library_, kNand2, "74ls00"), 1300);
  EXPECT_EQ(LM_PUT_PART_NUMBER(nullptr, library_, 99, "74ls00"), 1001);
  EXPECT_THAT(LibraryFile(".ACL"), ::testing::HasSubstr("74LS08"));

  int16_t library = 0;
  int32_t key = 0;
  char part_number[kLmNameSize] = {};
  EXPECT_EQ(LM_GET_PART_NUMBER(&library, &key, "and2", part_number), kLmOk);
  EXPECT_STREQ(part_number, "74LS08");
  EXPECT_EQ(std::pair(library, key), std::pair(library_, kAnd2));
  // Without a name the key decides, and MACRO, which was given no part number here, answers with
  // its own name.
  key = kMacro;
  EXPECT_EQ(LM_GET_PART_NUMBER(&library, &key, nullptr, part_number), kLmOk);
  EXPECT_STREQ(part_number, "MACRO");
}

}  // namespace
}  // namespace pexin::library
