/*
 * Checks the stored byte layout of a netlist and how Decode and Encode treat it. The tests start
 * from kFile, one small sound file, or from kNetlist, the netlist it decodes to. They patch bytes,
 * cut the file at an offset or append a trailer, then compare either the netlist or the reported
 * stretch, problem and consumed count. Expected offsets follow from kFile's exact bytes, so
 * lengthening an early piece shifts the later numbers.
 */
#include "shared/binary_netlist.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/bytes.h"

namespace pexin::netlist {
namespace {

using namespace std::string_literals;
using Problem = DecodeFailure::Problem;
using platform::AsBytes;

constexpr size_t kComponentCountAt = 17;
constexpr size_t kNetCountAt = 25;
constexpr size_t kFirstListCountAt = 31;
constexpr size_t kSecondListCountAt = 33;

// Up to the end of its nets: types from byte 39, components from 45, signals from 50, nets from 55 to 69.
const std::string kFile = "seventeen bytes.."s + "\1\0\1\0..\1\0\1\0....\0\0\0\0...."s + "BUF\0\7\0"s +
                          "U1\0\1\0"s + "IN\0\x0d\0"s + "\3\0"s + "\xff\xff"s + "\1\0\0A\0"s + "\1\0002\0\0"s;

// In kFile's net the reference 0xFFFF, read as -1, is signal 0, and 1 is component 0. A pin has
// two texts, one of them empty: "\0A\0" gives pin A, "2\0\0" pin 2. The escape \000 takes just
// three digits, so the 2 after it is a character.
const BinaryNetlist kNetlist{{{"BUF", 7}},
                             {{"U1", 1}},
                             {{"IN", Direction::Input}},
                             {{{Node::OfSignal(0), Node::OfPin(0, "A"), {1, "2"}}}}};

// Overwrites without changing the length, so later offsets hold. Bytes that include a zero need
// the s suffix, since a plain literal converts only up to its first zero.
std::string With(std::string file, size_t at, const std::string& bytes) {
  return file.replace(at, bytes.size(), bytes);
}

TEST(BinaryNetlist, DecodesTheStoredBytes) {
  const Decoded decoded = Decode(AsBytes(kFile));
  EXPECT_FALSE(decoded.failure);
  EXPECT_EQ(decoded.netlist, kNetlist);
}

TEST(BinaryNetlist, EncodesWhatItCanReadBackAndNothingElse) {
  BinaryNetlist netlist = kNetlist;
  netlist.components.push_back({std::string(kMaxText, 'x'), 1, {"LOC=P3", "INIT=1"}});
  EXPECT_EQ(Decode(Encode(netlist).value()).netlist, netlist);

  netlist.components.back().name += 'x';
  EXPECT_FALSE(Encode(netlist));
  netlist = kNetlist;
  netlist.nets.resize(kMaxCount + 1);
  EXPECT_FALSE(Encode(netlist));
}

TEST(BinaryNetlist, TellsWhereAndWhyItStopped) {
  const struct {
    std::string file;
    Stretch stretch;
    Problem problem;
    int consumed;
  } kCases[] = {
      {kFile.substr(0, 16), Stretch::Preamble, Problem::ShortNumber, 0},
      {kFile.substr(0, 38), Stretch::Header, Problem::ShortNumber, 17},
      {kFile.substr(0, 41), Stretch::Types, Problem::ShortText, 39},
      {kFile.substr(0, 49), Stretch::Components, Problem::ShortNumber, 48},
      {kFile.substr(0, 50), Stretch::Signals, Problem::ShortText, 50},
      {kFile.substr(0, 63), Stretch::Nets, Problem::ShortText, 62},
      {kFile + "\1\0\0LOC"s, Stretch::Tail, Problem::ShortText, 72},
      {With(kFile, kComponentCountAt, "\xff\xff"), Stretch::Header, Problem::NegativeCount, 17},
      {With(kFile, 55, "\xff\xff"), Stretch::Nets, Problem::NegativeCount, 55},
      {With(kFile, 57, "\0\x80"s), Stretch::Nets, Problem::BadReference, 57},
      {With(kFile, 59, "\2"), Stretch::Nets, Problem::BadReference, 59},
      {With(kFile, 59, "\0"s), Stretch::Nets, Problem::BadReference, 59},
      {std::string(kFile).insert(39, 4096 - 42, 'x'), Stretch::Types, Problem::ShortText, 39},
  };
  // Must be a reference: the trace gets the case's index from its address.
  for (const auto& expected : kCases) {
    SCOPED_TRACE(&expected - kCases);
    const DecodeFailure failure = Decode(AsBytes(expected.file)).failure.value();
    EXPECT_EQ(failure.stretch, expected.stretch);
    EXPECT_EQ(failure.problem, expected.problem);
    EXPECT_EQ(failure.consumed, expected.consumed);
  }
  // With 4053 letters inserted, the name's closing zero is at 39 + 4056 = 4095 and the file
  // decodes. The last case above inserts 4054, which moves it to 4096.
  EXPECT_FALSE(Decode(AsBytes(std::string(kFile).insert(39, 4096 - 43, 'x'))).failure);
}

TEST(BinaryNetlist, ReadsOnlyAsFarAndAsLongAsAsked) {
  // Decoding ends with the components, so neither the negative net count nor the absent signals
  // matter.
  const std::string file = With(kFile, kNetCountAt, "\xff\xff").substr(0, 50);
  EXPECT_FALSE(Decode(AsBytes(file), {.last = Stretch::Components, .max_text = 3}).failure);
  EXPECT_EQ(Decode(AsBytes(file), {.last = Stretch::Components, .max_text = 2}).failure->problem,
            Problem::TextTooLong);
  EXPECT_EQ(Decode(AsBytes(kFile.substr(0, 49))).failure->name, "U1");
}

TEST(BinaryNetlist, SkipsTheExtraListsAndKeepsAttributesUntilTheTrailerBreaks) {
  const std::string lists = With(With(kFile, kFirstListCountAt, "\1"), kSecondListCountAt, "\1") +
                            "..entry\0twelve bytes\0"s + "..item\0"s;
  // A component number from 1, a text, attributes up to an empty text, then pins, which three
  // zeros end. In the second record a zero number follows and closes the trailer.
  const std::string first = "\1\0x\0A=1\0\0"s;
  const std::string second = "\1\0\0B=2\0\0\0\0\0\0\0"s;
  const struct {
    std::string trailer;
    std::vector<std::string> attributes;
  } kCases[] = {
      {"", {}},
      {"\1", {}},
      {"\2\0"s + second, {}},
      {"\xff\xffx\0y\0\0\0"s + second, {"B=2"}},
      {"\xff\xff\0x\0"s + second, {}},
      {first + "7\0\0P=1\0\0"s + "\0A\0\0"s + "\0\0\0"s + second, {"A=1", "B=2"}},
      {first + "7\0A\0\0\0\0\0"s + second, {"A=1"}},
      {first + "\0\0x\0"s + second, {"A=1"}},
  };
  // P=1 belongs to pin 7, so the component does not get it. A pin with both texts filled, 7 and A,
  // ends the reading without a failure: A=1 stays, B=2 is not reached.
  for (const auto& expected : kCases) {
    SCOPED_TRACE(&expected - kCases);
    const Decoded decoded = Decode(AsBytes(lists + expected.trailer));
    EXPECT_FALSE(decoded.failure);
    EXPECT_EQ(decoded.netlist.components.at(0).attributes, expected.attributes);
  }
}

}  // namespace
}  // namespace pexin::netlist
