/*
 * Splits and builds the bus forms of pin names by plain searches for brackets and digits.
 * ParseBusName takes its two numbers through NextNumber, which hands each run of digits to
 * WholeNumber.
 */
#include "symbols/ports/bus_name.h"

#include "platform/format.h"
#include "shared/symbol_image.h"

namespace pexin::symbols {
namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr size_t kNone = std::string_view::npos;

// The first number between `position` and `end`. Moves `position` behind it.
std::optional<uint16_t> NextNumber(std::string_view text, size_t& position, size_t end) {
  const size_t start = text.find_first_of(kDigits, position);
  // Also true when no digit is left, since npos is larger than any position.
  if (start >= end) return std::nullopt;
  position = text.find_first_not_of(kDigits, start);
  return WholeNumber(text.substr(start, position - start));
}

}  // namespace

std::optional<BusName> ParseBusName(std::string_view name) {
  // Each search starts at the last result, and a search from npos finds nothing, so testing
  // `close` covers all three. "D[7:0]" gives 1, 3 and 5.
  const size_t open = name.find('[');
  const size_t colon = name.find(':', open);
  const size_t close = name.find(']', colon);
  if (close == kNone) return std::nullopt;
  size_t position = open;
  const auto first = NextNumber(name, position, colon);
  const auto last = NextNumber(name, position, close);
  if (!first || !last) return std::nullopt;
  return BusName{std::string(name.substr(0, open)), *first, *last};
}

std::string FormatBusName(std::string_view base, int first, int last) {
  return platform::Format("%s[%d:%d]", base, first, last).substr(0, SymbolImagePin::kMaxName);
}

std::optional<std::string> ElementBase(std::string_view name) {
  const size_t open = name.find('<');
  if (open == kNone) return std::nullopt;
  return std::string(name.substr(0, open));
}

std::optional<uint16_t> WholeNumber(std::string_view text) {
  if (text.empty() || text.find_first_not_of(kDigits) != kNone) return std::nullopt;
  uint16_t number = 0;
  // Cutting at each digit leaves the same low bits as cutting at the end: "65537" gives 1.
  for (const char digit : text) number = static_cast<uint16_t>(number * 10 + (digit - '0'));
  return number;
}

}  // namespace pexin::symbols
