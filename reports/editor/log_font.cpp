/*
 * Converts a font description to and from comma-separated text, and heights between pixels and
 * points. Encoding and decoding both go through VisitNumbers, which keeps the field order the same
 * in both directions. Decoding uses up the numbers from the front of the value, and the face is
 * taken from what remains.
 */
#include "reports/editor/log_font.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pexin::reports {
namespace {

constexpr double kPointsPerInch = 72;

// The order here is the stored format, so changing it would misread values already written. `Font`
// is const when encoding and mutable when decoding; two loops are needed because the fields have
// two integer types.
template <typename Font, typename Visit>
void VisitNumbers(Font& font, Visit visit) {
  for (auto* field : {&font.height, &font.width, &font.escapement, &font.orientation, &font.weight}) {
    visit(*field);
  }
  for (auto* field : {&font.italic, &font.underline, &font.strike_out, &font.char_set, &font.out_precision,
                      &font.clip_precision, &font.quality, &font.pitch_and_family}) {
    visit(*field);
  }
}

// Takes a number and the comma behind it from the front of `text`.
std::optional<std::int32_t> TakeNumber(std::string_view& text) {
  // Without any other character the search yields npos, which min turns into the whole length.
  text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
  // from_chars takes a minus sign but no plus sign.
  if (text.starts_with('+')) text.remove_prefix(1);
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  text.remove_prefix(end - text.data());
  // A number too large for 32 bits fails here, as does "12x,", where no comma follows the digits.
  if (error != std::errc() || !text.starts_with(',')) return std::nullopt;
  text.remove_prefix(1);
  return number;
}

}  // namespace

std::string EncodeFont(const LogFont& font) {
  std::string value;
  VisitNumbers(font, [&value](std::int32_t number) { value += std::to_string(number) + ','; });
  return value + font.face;
}

std::optional<LogFont> DecodeFont(std::string_view value) {
  LogFont font;
  bool complete = true;
  VisitNumbers(font, [&]<typename Field>(Field& field) {
    const std::optional<std::int32_t> number = TakeNumber(value);
    // The visit can't stop early, so a failure is remembered while the remaining fields are still
    // visited.
    complete = complete && number;
    field = static_cast<Field>(number.value_or(0));
  });
  // The whole face, however long: the toolkit offers family names of more than 31 bytes.
  font.face = value.substr(0, value.find('\\'));
  if (!complete || font.face.empty()) return std::nullopt;
  return font;
}

int PixelsToPoints(int pixels, int dpi) {
  // The sign is kept: -16 pixels at 96 dpi are -12 points, and 13 pixels are 9.75, rounded to 10.
  return static_cast<int>(std::lround(pixels * kPointsPerInch / dpi));
}

int PointsToPixels(int points, int dpi) {
  return static_cast<int>(std::lround(static_cast<double>(points) * dpi / kPointsPerInch));
}

}  // namespace pexin::reports
