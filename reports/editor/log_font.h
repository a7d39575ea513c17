#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pexin::reports {

inline constexpr std::int32_t kNormalWeight = 400;
inline constexpr std::int32_t kBoldWeight = 700;

// A font as the profile describes it.
struct LogFont {
  std::int32_t height = 0;  // in pixels: of the characters when negative, else of the row; 0 is the default
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  std::int32_t weight = kNormalWeight;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strike_out = 0;
  std::uint8_t char_set = 0;
  std::uint8_t out_precision = 0;
  std::uint8_t clip_precision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitch_and_family = 0;
  std::string face;

  friend bool operator==(const LogFont&, const LogFont&) = default;
};

// The thirteen numbers and the face, separated by commas.
std::string EncodeFont(const LogFont& font);
// The face ends at a backslash or with the value. Nothing when a field is missing or no number.
std::optional<LogFont> DecodeFont(std::string_view value);

// Both round to the nearest.
int PixelsToPoints(int pixels, int dpi);
int PointsToPixels(int points, int dpi);

}  // namespace pexin::reports
