/*
 * Runs the exported symbol functions against the library that the fixture sets up. Images are
 * written with Write, fetched with Get and compared as decoded SymbolImage values. Two tests go
 * below that level: one reads the stored model's bytes, the other stores a hand-made record
 * through LM_PUT_SYMBOL.
 */
#include "shared/sklm_bin.h"

#include <cstring>

#include "environment/sklm_bin/symbol_data.h"
#include "library/tests/library_fixture.h"
#include "platform/format.h"
#include "shared/memory.h"

namespace pexin::sklm_bin {
namespace {

using Direction = SymbolImagePin::Direction;

// The pins differ in direction and only A has a number, so mixed numbering is covered too.
SymbolImage Gate() {
  return {.name = "AND2",
          .width = 80,
          .height = 120,
          .pins = {{.name = "A", .number = "7", .position = 80},
                   {.name = "B", .direction = Direction::Bidirectional, .position = 40},
                   {.name = "Y", .direction = Direction::Output, .side = SymbolImagePin::Side::Right}}};
}

class SklmBin : public testing::LibraryFixture {
 protected:
  static bool Write(const SymbolImage& image) {
    const platform::GlobalBlock block(platform::AllocateGlobal(EncodeSymbolImage(image).value()));
    return SKLM_Write_Symbol_To_LM(block.handle(), 0, 0, 0) != 0;
  }

  // Sets key and library anew, because SKLM_Get_Symbol writes to both. They stay set afterwards
  // for the test to look at. Empty when the fetch gives no image.
  std::optional<SymbolImage> Get(const char* name, int32_t key = 0) {
    key_ = key;
    library_ = 0;
    const platform::GlobalBlock block(SKLM_Get_Symbol(name, found_name_, &key_, &library_));
    return DecodeSymbolImage(block.bytes(), ImageForm::Read);
  }

  int32_t key_ = 0;
  int16_t library_ = 0;
  char found_name_[kLmNameSize] = {};
};

TEST_F(SklmBin, FetchesByNameAndByKey) {
  // Without pins, so the record gets the blank contour entry in place of pin places.
  const SymbolImage bare{.name = "TITLE"};
  ASSERT_TRUE(Write(bare) && Write(Gate()));
  EXPECT_EQ(Get("title"), bare);
  EXPECT_EQ(Get("and2"), Gate());
  EXPECT_EQ(library_, work_library_);
  // `key_` is evaluated before the call resets it and still holds the key found for "and2".
  EXPECT_EQ(Get(nullptr, key_), Gate());
  EXPECT_STREQ(found_name_, "AND2");
  for (const char* name : {"OR2", "", "A_NAME_OF_25_CHARACTERS_X"}) EXPECT_FALSE(Get(name)) << name;
  EXPECT_THAT(log_.Texts(), ::testing::IsEmpty());
}

TEST_F(SklmBin, TheModelDescribesThePins) {
  ASSERT_TRUE(Write(Gate()) && Get("AND2"));
  void* block = nullptr;
  ASSERT_EQ(LM_GET_PIN_DESCRIPTORS(library_, key_, &block), kLmOk);
  const memory::UniqueBlock<void> owner(block);
  const auto* model = static_cast<const uint8_t*>(block);
  // Three descriptors, three pins, a port table of 4 + 3 * 10 = 34 bytes, 6 bytes of names and one
  // section.
  EXPECT_THAT((std::vector{model[0], model[2], model[8], model[16], model[18]}),
              ::testing::ElementsAre(3, 3, 34, 6, 1));
  // The flags of A, B and Y. The descriptors begin after a header of 148 bytes and are 8 bytes
  // apart, which puts the names at 172.
  EXPECT_THAT((std::vector{model[148], model[156], model[164]}), ::testing::ElementsAre(0x00, 0x80, 0x40));
  // The sixth byte compared is the literal's own closing zero.
  EXPECT_EQ(std::memcmp(model + 172, "A\0B\0Y", 6), 0);

  int32_t position = 0;
  LM_MODEL_KIND kind = 0;
  LM_GET_MODEL_INFO(&library_, found_name_, &key_, nullptr, nullptr, nullptr, &kind, nullptr, nullptr,
                    &position, nullptr, nullptr);
  // Four characters for each of three pins, and a closing zero.
  char numbers[13] = {};
  ASSERT_EQ(LM_GET_PIN_NUMBERING(library_, position, 12, numbers), kLmOk);
  EXPECT_STREQ(numbers, "   7        ");
}

TEST_F(SklmBin, AFetchedImageFollowsTheModelsPinOrder) {
  SymbolImage model = Gate();
  std::swap(model.pins[0], model.pins[2]);
  // The model lists Y, B, A while the image bytes keep A, B, Y. The exported write cannot produce
  // such a record, as it makes both from one image.
  const auto data = EncodeSymbolData(model, EncodeSymbolImage(Gate()).value());
  char name[kLmNameSize] = "AND2";
  ASSERT_EQ(LM_PUT_SYMBOL(nullptr, work_library_, name, kLmNameSize, nullptr, 0,
                          reinterpret_cast<const LM_SYMBOL_DATA*>(data.data())),
            kLmOk);
  EXPECT_EQ(Get("AND2"), model);
}

TEST_F(SklmBin, ARefusedOverwriteIsNoSuccess) {
  SymbolImage other = Gate();
  other.pins.pop_back();
  ASSERT_TRUE(Write(Gate()));
  // One answer for each of the two overwrites below. The first Write of AND2 met no older object.
  user_.answers = {platform::Answer::kCancel, platform::Answer::kOk};
  EXPECT_FALSE(Write(other));
  EXPECT_EQ(Get("AND2"), Gate());
  EXPECT_TRUE(Write(other));
  EXPECT_EQ(Get("AND2"), other);
}

TEST_F(SklmBin, StoresUpToItsStatedLimit) {
  SymbolImage image{.name = "WIDE"};
  SymbolImage largest;
  // Adds pins until CanStore refuses. `image` is then one pin over the limit and `largest` is the
  // last that passed.
  while (CanStore(EncodeSymbolImage(image).value().size(), image.pins.size())) {
    largest = image;
    image.pins.push_back({.name = platform::Format("P%013d", image.pins.size()), .number = "1"});
  }
  EXPECT_FALSE(Write(image));
  EXPECT_TRUE(Write(largest));
  EXPECT_EQ(Get("WIDE"), largest);
}

}  // namespace
}  // namespace pexin::sklm_bin
