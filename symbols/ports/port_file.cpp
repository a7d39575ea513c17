/*
 * Reads two line-based text formats into pins: port files, which list signals without positions,
 * and symbol text files, which also give the box and the place of each pin. Both readers split a
 * line into tokens, choose by the first one and skip keywords they do not know. Pin names pass
 * through ShortenPinName, so they fit a symbol image, and each cut adds a warning, which stays in
 * the caller's list even if the file is rejected later.
 */
#include "symbols/ports/port_file.h"

#include <cstdlib>

#include "platform/format.h"
#include "platform/text.h"
#include "symbols/line_reader.h"

namespace pexin::symbols {
namespace {

using Words = std::vector<std::string_view>;

constexpr size_t kMaxName = SymbolImagePin::kMaxName;

Direction ParsePinDirection(std::string_view word) {
  if (platform::EqualsNoCase(word, "IN")) return Direction::Input;
  // Any word other than IN and OUT, even a misspelt one, makes the pin bidirectional.
  return platform::EqualsNoCase(word, "OUT") ? Direction::Output : Direction::Bidirectional;
}

// A bus gives up the end of its base rather than its range.
std::string ShortenPinName(std::string_view name, Warnings& warnings) {
  if (name.size() <= kMaxName) return std::string(name);
  const size_t bracket = name.find('[');
  const bool is_bus = bracket != 0 && bracket != std::string_view::npos;
  // With the range [0:15], six characters, the base keeps kMaxName - 6. Capping the suffix at
  // kMaxName keeps the subtraction below from wrapping round.
  const std::string_view suffix = is_bus ? name.substr(bracket, kMaxName) : std::string_view();
  std::string shortened = std::string(name.substr(0, kMaxName - suffix.size())).append(suffix);
  warnings.push_back(platform::Format(is_bus ? text::kBusRenamed : text::kPinRenamed, name, shortened));
  return shortened;
}

int16_t ShortNumber(std::string_view token) { return static_cast<int16_t>(platform::LeadingInteger(token)); }

// SYMBOL name first second x1 y1 x2 y2
bool ReadSymbolLine(const Words& tokens, SymbolTextFile& file) {
  if (tokens.size() < 8) return false;
  file.model.name = tokens[1];
  file.first_number = ShortNumber(tokens[2]);
  // The detour through int16_t loses nothing: 40000 becomes -25536 and then 40000 again.
  file.second_number = static_cast<uint16_t>(ShortNumber(tokens[3]));
  // The corners may come in either order: x from 30 to -10 gives a width of 40.
  file.model.width = std::abs(ShortNumber(tokens[4]) - ShortNumber(tokens[6]));
  file.model.height = std::abs(ShortNumber(tokens[5]) - ShortNumber(tokens[7]));
  return true;
}

// PORT direction name x y
bool ReadPlacedPort(const Words& tokens, SymbolModel& model, Warnings& warnings) {
  if (tokens.size() < 5) return false;
  model.pins.push_back({.name = ShortenPinName(tokens[2], warnings),
                        .direction = ParsePinDirection(tokens[1]),
                        .at = {ShortNumber(tokens[3]), ShortNumber(tokens[4])}});
  return true;
}

}  // namespace

std::optional<PortFile> ReadPortFile(std::string_view contents, Warnings& warnings) {
  PortFile file;
  LineReader lines(contents);
  while (const auto line = lines.ReadNonBlankLine()) {
    const Words tokens = platform::Tokens(*line, " ,\t\n\r=");
    if (tokens.empty()) break;  // A line of separators ends the file; writers may keep notes behind it.
    if (platform::EqualsNoCase(tokens[0], "property") && tokens.size() > 1) {
      // A property belongs to the last port above it, under that port's shortened name, or to no
      // port when it precedes them all.
      const std::string_view owner = file.pins.empty() ? std::string_view() : file.pins.back().name;
      file.properties.push_back(MakeProperty(owner, tokens[1], tokens.size() > 2 ? tokens[2] : ""));
    } else if (platform::EqualsNoCase(tokens[0], "PORT")) {
      // A bare PORT ends the list and keeps the pins read so far, whereas one with a direction but
      // no name rejects the file.
      if (tokens.size() == 1) break;
      if (tokens.size() == 2) return std::nullopt;
      file.pins.push_back({.name = ShortenPinName(platform::ToUpper(tokens[2]), warnings),
                           .direction = ParsePinDirection(tokens[1])});
    }
  }
  if (file.pins.empty()) return std::nullopt;
  return file;
}

std::optional<SymbolTextFile> ReadSymbolText(std::string_view contents, Warnings& warnings) {
  if (contents.empty()) return std::nullopt;
  SymbolTextFile file;
  LineReader lines(contents);
  while (const auto line = lines.ReadNonBlankLine()) {
    const Words tokens = platform::Tokens(*line, " ,\t\n");
    // Unlike in a port file, a line of separators is skipped here and reading goes on.
    if (tokens.empty()) continue;
    if (platform::EqualsNoCase(tokens[0], "SYMBOL") && !ReadSymbolLine(tokens, file)) return std::nullopt;
    if (platform::EqualsNoCase(tokens[0], "PORT") && !ReadPlacedPort(tokens, file.model, warnings))
      return std::nullopt;
  }
  return file;
}

}  // namespace pexin::symbols
