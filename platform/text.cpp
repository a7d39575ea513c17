/*
 * Compares, trims, splits and converts text held as bytes, without keeping state between calls.
 * Functions returning string_views copy no characters: the results point into the caller's text
 * and are valid only as long as it is. Larger operations rest on smaller ones, such as Lines on
 * Split, Tokens on TrimLeft and CopyWhole on CopyCut, so a change to the edge cases of one reaches
 * the others.
 */
#include "platform/text.h"

#include <algorithm>
#include <limits>

namespace pexin::platform {

std::string ToUpper(std::string_view text) {
  std::string result(text);
  // With a char argument this picks the overload for single characters, so it is no recursion.
  for (char& c : result) c = ToUpper(c);
  return result;
}

std::string ToLower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = ToLower(c);
  return result;
}

// Returns a negative, zero or positive number. Bytes are compared unsigned, so those above 0x7F
// sort after ASCII whether or not char is signed.
int CompareNoCase(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const int difference = static_cast<uint8_t>(ToLower(a[i])) - static_cast<uint8_t>(ToLower(b[i]));
    if (difference != 0) return difference;
  }
  // If the common part is equal, the longer text is greater: for "ab" and "abc" this gives 0 - 1 =
  // -1.
  return static_cast<int>(a.size() > common) - static_cast<int>(b.size() > common);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // For a text shorter than the prefix, substr yields the whole text, which the size check in
  // EqualsNoCase then rejects.
  return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// Counts UTF-8 characters rather than bytes. Bytes of the form 10xxxxxx continue a character and
// are taken along with its first byte, so with count 1 the bytes C3 A9 61 give C3 A9.
std::string_view LeadingCharacters(std::string_view text, size_t count) {
  const auto continues = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  size_t end = 0;
  for (; end < text.size() && count > 0; --count) {
    ++end;
    while (end < text.size() && continues(text[end])) ++end;
  }
  return text.substr(0, end);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string_view TrimLeft(std::string_view text, std::string_view characters) {
  // When every character is to be trimmed the search returns npos, and substr would throw for a
  // start beyond the end; the minimum makes it the end.
  return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TrimRight(std::string_view text, std::string_view characters) {
  // If nothing remains, npos + 1 wraps to 0 and the result is empty.
  return text.substr(0, text.find_last_not_of(characters) + 1);
}

std::string_view Trim(std::string_view text, std::string_view characters) {
  return TrimRight(TrimLeft(text, characters), characters);
}

std::vector<std::string_view> Tokens(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> tokens;
  for (text = TrimLeft(text, separators); !text.empty(); text = TrimLeft(text, separators)) {
    tokens.push_back(text.substr(0, text.find_first_of(separators)));
    // Only the token is removed here; the loop header drops the separators behind it, so no token
    // is empty.
    text.remove_prefix(tokens.back().size());
  }
  return tokens;
}

// Gives one field more than there are separators, hence a single empty field for an empty text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  for (;;) {
    const size_t end = text.find(separator);
    fields.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return fields;
    text.remove_prefix(end + 1);
  }
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines = Split(text, '\n');
  // A final line feed ends the last line instead of opening another. Split returns at least one
  // field, so back() is valid even for an empty text.
  if (lines.back().empty()) lines.pop_back();
  for (std::string_view& line : lines) {
    if (line.ends_with('\r')) line.remove_suffix(1);
  }
  return lines;
}

std::string Join(std::span<const std::string> parts, std::string_view separator) {
  std::string result;
  for (const std::string& part : parts) {
    // The first part is recognised by its address, because a later part may have equal content.
    if (&part != parts.data()) result += separator;
    result += part;
  }
  return result;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty search text would match at 0 forever, so it leaves the text unchanged. The search
  // resumes behind each match, and inserted text is not searched again.
  for (size_t at = 0; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

int32_t LeadingInteger(std::string_view text) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  text = TrimLeft(text);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);

  int64_t magnitude = 0;
  for (size_t i = 0; i < text.size() && IsDigit(text[i]); ++i) {
    // Capping at 2147483648, the magnitude of the smallest int32_t, keeps any number of digits
    // from overflowing. Negated it just fits; a positive result is cut to 2147483647 below.
    magnitude = std::min(magnitude * 10 + (text[i] - '0'), kMax + 1);
  }
  return static_cast<int32_t>(negative ? -magnitude : std::min(magnitude, kMax));
}

std::string_view FieldText(std::span<const char> field) {
  const std::string_view text(field.data(), field.size());
  // A field filled to its end has no terminator; find then returns npos and the whole field is the
  // text.
  return text.substr(0, text.find('\0'));
}

size_t CopyCut(std::string_view text, std::span<char> buffer) {
  // Without room for even the terminator nothing is written; size() - 1 would otherwise wrap to a
  // huge length.
  if (buffer.data() == nullptr || buffer.empty()) return 0;
  const size_t length = std::min(text.size(), buffer.size() - 1);
  std::char_traits<char>::move(buffer.data(), text.data(), length);  // The text may lie in the buffer.
  buffer[length] = '\0';
  return length;
}

bool CopyWhole(std::string_view text, std::span<char> buffer) {
  // An equal size is refused as well, since the terminator needs a byte. The check comes before
  // any copying, so a refused buffer keeps its content.
  if (buffer.data() == nullptr || text.size() >= buffer.size()) return false;
  CopyCut(text, buffer);
  return true;
}

}  // namespace pexin::platform
