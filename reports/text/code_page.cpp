/*
 * Converts the editor's bytes to Unicode and back, writes them as UTF-8 and lowers their case. One
 * table holds the 32 code points that differ from their byte, and both directions use it, so they
 * cannot drift apart. A second table, filled at compile time, serves the lower case.
 */
#include "reports/text/code_page.h"

#include <algorithm>
#include <array>

namespace pexin::reports {
namespace {

// Only the bytes 0x80 to 0x9F differ from the code point of the same value.
constexpr unsigned kFirstSpecial = 0x80;
constexpr std::array<char16_t, 32> kSpecial = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// For codes below 0x80 the unsigned subtraction wraps to a huge value, so one comparison checks
// both limits.
constexpr bool IsSpecial(unsigned code) { return code - kFirstSpecial < kSpecial.size(); }

constexpr std::array<char, 256> kLower = [] {
  // Lies amid the accented capitals; shifted like them it would turn into the division sign.
  constexpr unsigned kMultiplicationSign = 0xD7;
  std::array<char, 256> lower{};
  for (unsigned code = 0; code < lower.size(); ++code) {
    const bool capital =
        (code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != kMultiplicationSign);
    lower[code] = static_cast<char>(capital ? code + ('a' - 'A') : code);
  }
  // These four do not follow the distance of 0x20 between capital and small letter.
  lower[0x8A] = '\x9A';  // S with caron
  lower[0x8C] = '\x9C';  // OE
  lower[0x8E] = '\x9E';  // Z with caron
  lower[0x9F] = '\xFF';  // Y with diaeresis
  return lower;
}();

}  // namespace

char16_t ByteToUnicode(char byte) {
  // Where char is signed, 0xE9 would be negative and useless as an index.
  const auto code = static_cast<unsigned char>(byte);
  return IsSpecial(code) ? kSpecial[code - kFirstSpecial] : code;
}

char UnicodeToByte(char32_t character) {
  // U+0081 goes on to the table and is found there. U+0080 is not in it and becomes "?", as byte
  // 0x80 is the euro sign.
  if (character <= 0xFF && !IsSpecial(character)) return static_cast<char>(character);
  const auto* found = std::find(kSpecial.begin(), kSpecial.end(), character);
  return found == kSpecial.end() ? '?' : static_cast<char>(kFirstSpecial + (found - kSpecial.begin()));
}

std::string BytesToUtf8(std::string_view bytes) {
  std::string utf8;
  const auto put = [&utf8](unsigned value) { utf8 += static_cast<char>(value); };
  for (const char byte : bytes) {
    const unsigned code = ByteToUnicode(byte);
    if (code < 0x80) {
      put(code);
      continue;
    }
    // The largest code point in the table is 0x2122, so three bytes are enough. 0xE9 becomes C3
    // A9, and the euro sign 0x20AC becomes E2 82 AC.
    if (code < 0x800) {
      put(0xC0 | code >> 6);
    } else {
      put(0xE0 | code >> 12);
      put(0x80 | (code >> 6 & 0x3F));
    }
    put(0x80 | (code & 0x3F));
  }
  return utf8;
}

char LowerByte(char byte) { return kLower[static_cast<unsigned char>(byte)]; }

}  // namespace pexin::reports
