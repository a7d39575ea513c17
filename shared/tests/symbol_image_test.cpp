/*
 * Fixes the byte layout of an encoded symbol and the limits its fields put on the encoder.
 * Sample() supplies a symbol with two pins and one graphic of each of four sorts; the tests encode
 * it and look at exact offsets, decode it again in both forms, or spoil the symbol or its bytes
 * and expect a refusal. Offsets build on each other: names from 232, two pins of 48 bytes from
 * 238, graphics from 334 to 408. A longer name in Sample() would therefore move the numbers after
 * it.
 */
#include "shared/symbol_image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/bytes.h"

namespace pexin {
namespace {

using platform::Bytes;
using ::testing::ElementsAre;
using Pin = SymbolImagePin;

SymbolImage Sample() {
  return {.name = "CNT",
          .reference_prefix = "L",
          .further_name = "more",
          .width = 120,
          .height = 160,
          .first_number = 3,
          .second_number = 4464,
          .pins = {{.name = "Q[3:0]",
                    .number = "7",
                    .direction = Pin::Direction::Output,
                    .side = Pin::Side::Right,
                    .position = 20,
                    .kind = Pin::Kind::OutputBus,
                    .name_text = Pin::NameText{{6, 14}, TextAnchor::LowRight, 20}},
                   {.name = "X", .direction = Pin::Direction::Other, .side = Pin::Side::Top, .position = 60}},
          .graphics = {SymbolPolyline{SymbolPolyline::Style::Outline, {{10, 20}, {5, 20}}},
                       SymbolArc{{30, 20}, 10, 0, 359}, SymbolFilledBox{{1, 2}, {3, 4}},
                       SymbolText{{8, 9}, 25, TextAnchor::HighCentre, 2, "Hi"}}};
}

// The end is formed from the last byte, so a slice may reach the image's very end, as 403 + 5 =
// 408 does, and one beyond it throws.
Bytes Slice(const Bytes& bytes, size_t at, size_t count) {
  return {&bytes.at(at), &bytes.at(at + count - 1) + 1};
}

// Low byte first and unsigned, so -5 would read as 65531. The offset may be odd, as 163 and 347
// are.
std::vector<int> Words(const Bytes& bytes, size_t at, size_t count) {
  std::vector<int> words;
  for (size_t i = 0; i < count; ++i) words.push_back(bytes.at(at + 2 * i) | bytes.at(at + 2 * i + 1) << 8);
  return words;
}

TEST(SymbolImage, EveryFieldLiesWhereOtherProgramsReadIt) {
  const Bytes bytes = EncodeSymbolImage(Sample()).value();
  ASSERT_EQ(bytes.size(), 408);
  EXPECT_THAT(Words(bytes, 0, 3), ElementsAre(176, 0, 'm' | 'o' << 8));
  // The first three words are offsets: the prefix at 236, the pins at 238, the graphics at 238 + 2
  // * 48 = 334. The end, 408, is followed by a zero word.
  EXPECT_THAT(Words(bytes, 132, 14),
              ElementsAre(236, 238, 334, 408, 0, 414, 0, 0x10, 2, 120, 160, 3, 4464, 0));
  EXPECT_THAT(Words(bytes, 163, 1), ElementsAre(2));
  EXPECT_THAT(Slice(bytes, 232, 6), ElementsAre('C', 'N', 'T', 0, 'L', 0));

  // The pin number is padded on the left to four characters, and the name follows its closing
  // zero.
  EXPECT_THAT(Slice(bytes, 238, 15), ElementsAre(2, 0, 20, 0, 1, 0, 0, 27, ' ', ' ', ' ', '7', 0, 'Q', '['));
  EXPECT_THAT(Words(bytes, 238 + 28, 10), ElementsAre(10 << 2 | 2, 0, 0, 6, 14, 0, 0, 0, 0, 20 << 8));
  EXPECT_THAT(Slice(bytes, 286, 9), ElementsAre(128, 0, 60, 0, 3, 0, 0, 1, 0));
  EXPECT_EQ(Slice(bytes, 286 + 28, 20), Bytes(20));

  // Two points are stored with a count of 1: the first as it is, the second as a difference, 5 -
  // 10 = -5 (0xFB, 0xFF) and 20 - 20 = 0.
  EXPECT_THAT(Slice(bytes, 334, 13), ElementsAre(2, 0, 0x01, 0x24, 1, 10, 0, 20, 0, 0xFB, 0xFF, 0, 0));
  EXPECT_THAT(Words(bytes, 347, 6), ElementsAre(3, 30, 20, 10, 0, 359));
  EXPECT_THAT(Words(bytes, 359, 12), ElementsAre(6, 24, 1, 1, 2, 3, 4, 0, 0, 0, 0, 0));
  // A long record's length covers the whole record: 20 bytes, "Hi" and its zero make 23. The two
  // zero bytes after that close the graphics.
  EXPECT_THAT(Words(bytes, 383, 10), ElementsAre(6, 23, 2, 8, 9, 0, 0, 25 | 1 << 8, 2 << 8, 2));
  EXPECT_THAT(Slice(bytes, 403, 5), ElementsAre('H', 'i', 0, 0, 0));
}

TEST(SymbolImage, AnEmptySymbolStillHasItsSections) {
  const Bytes bytes = EncodeSymbolImage({.plain_body = true}).value();
  // Without pins their section is empty, so pins and graphics share offset 233. The graphics still
  // take four bytes, an opening 2 and the closing zero word.
  EXPECT_THAT(Words(bytes, 132, 8), ElementsAre(233, 233, 233, 237, 0, 238, 0, 0x21));
  EXPECT_THAT(Slice(bytes, 232, 5), ElementsAre(0, 2, 0, 0, 0));
}

TEST(SymbolImage, DecodesToWhatWasEncodedInBothForms) {
  SymbolImage image = Sample();
  const Bytes bytes = EncodeSymbolImage(image).value();
  EXPECT_EQ(DecodeSymbolImage(bytes, ImageForm::Write), image);

  // The read form has other codes in a pin's first byte and here also another pin order, so the
  // decoder must be told which form it gets.
  const Bytes fetched = ToReadForm(bytes, std::vector<size_t>{1, 0});
  EXPECT_EQ(fetched[238], 0xC0);
  EXPECT_EQ(fetched[286], 0x40);
  std::swap(image.pins[0], image.pins[1]);
  EXPECT_EQ(DecodeSymbolImage(fetched, ImageForm::Read), image);
}

TEST(SymbolImage, NothingWrapsAround) {
  // Each case just passes a limit. With 1361 pins the graphics would start at 238 + 1361 * 48 =
  // 65566, too much for a 16-bit offset; 1360 give 65518. A polyline of 257 points needs a count
  // of 256, too much for a byte.
  const std::function<void(SymbolImage&)> too_large[] = {
      [](SymbolImage& image) { image.height = 32768; },
      [](SymbolImage& image) { image.pins[0].position = -32769; },
      [](SymbolImage& image) { image.pins.resize(1361); },
      [](SymbolImage& image) { image.graphics = {SymbolPolyline{.points = std::vector<SymbolPoint>(257)}}; },
      [](SymbolImage& image) {
        // Both coordinates fit in 16 bits, but their difference, 40000, does not.
        image.graphics = {SymbolPolyline{.points = {{-20000, 0}, {20000, 0}}}};
      },
      [](SymbolImage& image) { image.graphics = {SymbolText{.text = std::string(65536, 'x')}}; },
  };
  for (const auto& change : too_large) {
    SymbolImage image = Sample();
    change(image);
    EXPECT_FALSE(EncodeSymbolImage(image)) << "case " << &change - too_large;
  }
}

TEST(SymbolImage, DamagedBytesAreRefused) {
  const Bytes sound = EncodeSymbolImage(Sample()).value();
  for (size_t size = 0; size < sound.size(); ++size) {
    EXPECT_FALSE(DecodeSymbolImage(std::span(sound).first(size), ImageForm::Write)) << size;
  }
  // The pins' offset, the pin count, a polyline's count and a long record's length.
  for (const auto& [at, value] : {std::pair{134, 0}, {163, 3}, {338, 200}, {361, 2}}) {
    // Each value contradicts the rest: three pins would end at 382 instead of 334, 200 further
    // points need 800 bytes, and a length of 2 is less than the record's own head.
    Bytes damaged = sound;
    damaged[at] = static_cast<uint8_t>(value);
    EXPECT_FALSE(DecodeSymbolImage(damaged, ImageForm::Write)) << at;
  }
}

}  // namespace
}  // namespace pexin
