/*
 * Turns a program's arguments back into one line and takes numbers and paths from it.
 */
#include "bridges/command_line.h"

#include <vector>

#include "platform/path.h"
#include "platform/text.h"

namespace pexin::bridges {

std::string JoinArguments(int argc, const char* const* argv) {
  // Also covers an argc of 0, where argv + 1 would lie past the end.
  if (argc < 2) return {};
  return platform::Join(std::vector<std::string>(argv + 1, argv + argc), " ");
}

std::optional<int32_t> TakeNumber(std::string_view& line) {
  const std::string_view number = platform::TrimLeft(line);
  // For " -12 abc" the digits start at "12 abc", `line` becomes " abc" and the result is -12. A
  // sign without a digit behind it leaves `line` untouched.
  const std::string_view digits = number.substr(number.starts_with('-') || number.starts_with('+') ? 1 : 0);
  if (digits.empty() || !platform::IsDigit(digits.front())) return std::nullopt;
  line = platform::TrimLeft(digits, "0123456789");
  return platform::LeadingInteger(number);
}

std::string PathArgument(std::string_view text) {
  return text.find('/') == text.npos ? std::string(text) : platform::FromUserPath(text);
}

}  // namespace pexin::bridges
