/*
 * Checks the parts below the editor view: reading bytes into lines, the block-wise line list,
 * clipboard splitting, word limits, the code page and the font setting. Most tests walk a table of
 * inputs and expected results. The line list is instead compared with a plain vector that receives
 * the same random edits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "reports/editor/log_font.h"
#include "reports/text/code_page.h"
#include "reports/text/text_io.h"
#include "reports/text/words.h"

namespace pexin::reports {
namespace {

using namespace std::string_literals;
using ::testing::ElementsAre;

TextLines TextsOf(const LineList& lines) {
  TextLines texts;
  for (int line = 0; line < lines.Count(); ++line) texts.push_back(lines[line].text);
  return texts;
}

TextLines Read(std::string_view bytes, std::size_t chunk) {
  LineList lines;
  // The callback cuts the next piece off its own copy of the view. Once the bytes are used up it
  // returns an empty piece, which is the sign for the end.
  ReadLines(
      [&] {
        const std::string_view next = bytes.substr(0, chunk);
        bytes.remove_prefix(next.size());
        return next;
      },
      lines);
  return TextsOf(lines);
}

TEST(ReportText, LinesEndTheSameWhereverTheChunksEnd) {
  const std::string full(1024, 'x');
  // A lone \r at the very end adds no empty line after "a\r\n", whereas \n does. A full line of
  // 1024 bytes followed by its line end stays one line. The s suffix keeps the zero byte in the
  // string.
  const std::pair<std::string, TextLines> kCases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r", {"a"}},
      {"a\r\n\r", {"a"}},
      {"a\r\n\n", {"a", ""}},
      {"a\0b\x1A\n"s, {"a\0b\x1A"s}},
      {full + "\r\n", {full}},
      {full + "y\r", {full, "y"}},
      {std::string(2500, 'x'), {full, full, std::string(452, 'x')}},
  };
  for (const auto& [bytes, lines] : kCases) {
    // Size 1 parts each \r from its \n. For 1024 x and "\r\n", size 1024 cuts before the \r and
    // 1025 between the two, while 5000 delivers everything at once.
    for (const std::size_t chunk : {1, 2, 1024, 1025, 5000}) {
      EXPECT_EQ(Read(bytes, chunk), lines) << ::testing::PrintToString(bytes) << " in chunks of " << chunk;
    }
  }
}

TEST(ReportText, LineListAgreesWithAVectorAcrossItsBlocks) {
  std::mt19937 random(1);
  const auto below = [&random](std::size_t limit) { return static_cast<int>(random() % limit); };
  LineList lines;
  TextLines expected;
  for (int step = 0, serial = 0; step < 300; ++step) {
    const int at = below(expected.size() + 1);
    // Each third step may take up to 2499 lines, enough to split blocks or empty several; the
    // others take 0 to 3 and work within a block or at its edge.
    const int count = below(step % 3 == 0 ? 2500 : 4);
    if (below(2) == 0) {
      // Serial numbers make each line unique, so a misplaced line cannot pass for another.
      TextLines added;
      while (std::ssize(added) < count) added.push_back(std::to_string(serial++));
      lines.Insert(at, std::vector<KEditLine>(added.begin(), added.end()));
      expected.insert(expected.begin() + at, added.begin(), added.end());
    } else {
      // Remove expects the lines to exist, so the count is cut at the end of the list.
      const int taken = std::min(count, lines.Count() - at);
      ASSERT_EQ(std::ssize(lines.Remove(at, taken)), taken);
      expected.erase(expected.begin() + at, expected.begin() + at + taken);
    }
    ASSERT_EQ(TextsOf(lines), expected) << "step " << step;
  }
}

TEST(ReportText, ClipboardTextSplitsAtCarriageReturns) {
  EXPECT_THAT(SplitClipboardText(""), ElementsAre());
  // The text after the last line end counts as a line even when empty. A \n without \r before it
  // stays inside its line.
  EXPECT_THAT(SplitClipboardText("a\r\nb\r\n"), ElementsAre("a", "b", ""));
  EXPECT_THAT(SplitClipboardText("a\rb\nc"), ElementsAre("a", "b\nc"));
}

TEST(ReportText, WordsAreRunsOfOneClass) {
  const struct {
    std::string_view text;
    int col, start, end;
  } kCases[] = {{"foo.bar", 7, 4, 7}, {"foo.bar", 4, 4, 7}, {"foo.bar", 3, 3, 4},       {"foo.bar", 2, 0, 3},
                {"a  b", 3, 3, 4},    {"a  b", 2, 0, 3},    {"x a_\xE9\x01-", 3, 2, 6}, {"a<=>b", 2, 1, 4},
                {"  a", 1, 0, 2},     {"", 0, 0, 0}};
  // Blanks belong to the word before them: in "a  b" column 2 gives 0 to 3. Leading blanks form a
  // run of their own, and the end of the text belongs to the last word.
  for (const auto& [text, col, start, end] : kCases) {
    EXPECT_EQ(FindWordStart(text, col), start) << text << " at " << col;
    EXPECT_EQ(FindWordEnd(text, col), end) << text << " at " << col;
  }
}

TEST(ReportText, EveryByteSurvivesTheWayThroughUnicode) {
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(UnicodeToByte(ByteToUnicode(static_cast<char>(code))), static_cast<char>(code));
  }
  EXPECT_EQ(BytesToUtf8("a\xE9\x80"), "aé€");
  EXPECT_EQ(UnicodeToByte(U'Ω'), '?');
}

TEST(ReportText, FontValuesHaveFourteenFields) {
  const std::string value = "-13,0,0,0,400,0,1,0,255,3,2,1,49,Courier New, Wide";
  // Only the first 13 commas separate fields, so the face name keeps its own comma; a backslash
  // ends the value.
  const std::optional<LogFont> font = DecodeFont(value + "\\ignored");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->height, -13);
  EXPECT_EQ(font->underline, 1);
  EXPECT_EQ(EncodeFont(*font), value);
  EXPECT_EQ(DecodeFont("1,0,0,0,0,0,0,0,0,0,0,0,0," + std::string(150, 'f'))->face, std::string(150, 'f'));
  // Nothing at all, one number too few, a field that is no number, and an empty face name.
  for (const char* bad :
       {"", "1,0,0,0,0,0,0,0,0,0,0,0,Face", "1,0,x,0,0,0,0,0,0,0,0,0,0,Face", "1,0,0,0,0,0,0,0,0,0,0,0,0,"}) {
    EXPECT_FALSE(DecodeFont(bad)) << bad;
  }
}

}  // namespace
}  // namespace pexin::reports
