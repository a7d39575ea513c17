#pragma once

#include <string>
#include <string_view>

// The editor's bytes are shown as Windows-1252. The five bytes that this code page leaves unassigned stand
// for the control characters of the same value, so every byte survives the way to Unicode and back.
namespace pexin::reports {

char16_t ByteToUnicode(char byte);
// "?" for a character that the code page lacks.
char UnicodeToByte(char32_t character);
std::string BytesToUtf8(std::string_view bytes);

char LowerByte(char byte);

}  // namespace pexin::reports
