// Single-byte texts. Case is that of the letters a to z only, whatever the locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pexin::platform {

inline constexpr std::string_view kBlanks = " \t\r\n";

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsControl(char c) { return static_cast<unsigned char>(c) < ' '; }
constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr bool IsLetter(char c) { return ToUpper(c) != ToLower(c); }
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

// Negative, zero or positive, comparing the lower-case forms as unsigned bytes.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

struct LessNoCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return CompareNoCase(a, b) < 0; }
};

std::string_view TrimLeft(std::string_view text, std::string_view characters = kBlanks);
std::string_view TrimRight(std::string_view text, std::string_view characters = kBlanks);
std::string_view Trim(std::string_view text, std::string_view characters = kBlanks);

// The non-empty runs between any of the separators.
std::vector<std::string_view> Tokens(std::string_view text, std::string_view separators = kBlanks);
// The fields between the separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator);
// The lines without their LF or CR LF. A final line end opens no further line.
std::vector<std::string_view> Lines(std::string_view text);
std::string Join(std::span<const std::string> parts, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The first `count` characters of a UTF-8 text, never cut inside one. A byte that begins no character, as in
// a text of another code page, counts as one.
std::string_view LeadingCharacters(std::string_view text, size_t count);

// The decimal number at the start of the text, after blanks and a sign; 0 when there is none. Saturates.
int32_t LeadingInteger(std::string_view text);

// ---- At an export's edge ----

// A caller's text; null reads as empty.
constexpr std::string_view TextOf(const char* text) { return text ? text : ""; }

// The text in a fixed field: up to its first NUL, or the whole field.
std::string_view FieldText(std::span<const char> field);

// Copies as much as fits before the terminating NUL and returns the number of characters copied. Leaves the
// rest of the buffer alone. A null or empty buffer gets nothing.
size_t CopyCut(std::string_view text, std::span<char> buffer);

// Copies the text with its NUL, or returns false and leaves the buffer alone.
[[nodiscard]] bool CopyWhole(std::string_view text, std::span<char> buffer);

}  // namespace pexin::platform
