/*
 * Checks the helpers for text, formatting, byte streams and global memory blocks, mostly at their
 * limits: empty input, numbers out of range, full buffers, truncated data and exhausted handles.
 * The tests need no fixture, as they work in memory alone.
 */
#include "platform/text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/bytes.h"
#include "platform/format.h"
#include "platform/global_memory.h"

namespace pexin::platform {
namespace {

using ::testing::ElementsAre;

TEST(Text, SplitsIntoTokensFieldsAndLines) {
  // Tokens swallows runs of separators, whereas Split below keeps the empty fields between and
  // after them.
  EXPECT_THAT(Tokens(" a=b\t c ", " \t="), ElementsAre("a", "b", "c"));
  EXPECT_THAT(Split("a,,b,", ','), ElementsAre("a", "", "b", ""));
  // A carriage return is dropped only in front of a line feed; alone, as in "b\rc", it is ordinary
  // text.
  EXPECT_THAT(Lines("a\r\n\nb\rc\n"), ElementsAre("a", "", "b\rc"));
  EXPECT_THAT(Lines(""), ElementsAre());
}

TEST(Text, LeadingIntegerStopsAtOtherCharactersAndSaturates) {
  const std::pair<const char*, int32_t> cases[] = {{"12abc", 12},
                                                   {" -7", -7},
                                                   {"+3", 3},
                                                   {"x1", 0},
                                                   {"99999999999999999999", INT32_MAX},
                                                   {"-9999999999", INT32_MIN}};
  for (const auto& [text, number] : cases) EXPECT_EQ(LeadingInteger(text), number) << text;
}

TEST(Text, CopiesNeverOverrunTheBuffer) {
  char buffer[4] = "xyz";
  // Four characters need five bytes with the terminator, so the copy is refused and the buffer
  // left as it was.
  EXPECT_FALSE(CopyWhole("abcd", buffer));
  EXPECT_STREQ(buffer, "xyz");
  EXPECT_EQ(CopyCut("abcd", buffer), 3U);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(CopyCut("a", {}), 0U);
}

TEST(Format, TakesEveryKindOfArgument) {
  enum class Code : uint8_t { kSeven = 7 };
  const char field[8] = "ab";
  // The char array is read up to its terminator, the enumerator prints as its number, and 0.25,
  // halfway between two results, rounds to the even digit.
  EXPECT_EQ(Format("%s %-4s| %03d %ld %u %X %c %.1f %d", field, std::string("s"), int16_t{5}, -1,
                   Code::kSeven, -1, 'c', 0.25, true),
            "ab s   | 005 -1 7 FFFFFFFF c 0.2 1");
  EXPECT_ANY_THROW(Format("%s %s", "one"));
}

TEST(ByteReader, FailsForGoodAtTheEndOfItsBytes) {
  ByteWriter out;
  out.I16(-2);
  out.Field("abcdef", 4);
  out.Text("t");
  out.U8('u');
  EXPECT_THAT(out.bytes(), ElementsAre(0xFE, 0xFF, 'a', 'b', 'c', 'd', 't', 0, 'u'));

  ByteReader in(out.bytes());
  EXPECT_EQ(in.I16(), -2);
  EXPECT_EQ(in.Field(4), "abcd");
  EXPECT_EQ(in.Text(), "t");
  EXPECT_TRUE(in.ok());
  // The remaining 'u' has no terminator, so Text fails. Seeking back does not clear the failure:
  // U8 then gives 0 rather than the first byte, 0xFE.
  EXPECT_EQ(in.Text(), "");
  EXPECT_FALSE(in.ok());
  in.Seek(0);
  EXPECT_EQ(in.U8(), 0);
}

TEST(GlobalMemory, RunsOutOfHandlesAndGetsFreedOnesBack) {
  GlobalBlock first(AllocateGlobal({1, 2}));
  int others = 0;
  while (AllocateGlobal({}) != 0) ++others;
  // Together with the first block that makes 65535, one for each nonzero 16-bit value.
  EXPECT_EQ(others, 65534);

  const GlobalHandle handle = first.handle();
  first = GlobalBlock();
  EXPECT_TRUE(GlobalBytes(handle).empty());
  // The freed handle is the only one available, so it must be the one handed out again.
  EXPECT_EQ(AllocateGlobal({3}), handle);
}

}  // namespace
}  // namespace pexin::platform
