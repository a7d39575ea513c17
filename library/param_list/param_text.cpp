#include "library/param_list/param_text.h"

#include <optional>

#include "platform/format.h"
#include "platform/text.h"

namespace pexin::library {
namespace {

using namespace std::string_view_literals;

constexpr char kEscape = '\x1B';
constexpr std::string_view kColourValuePrefix = "rgb";

// Takes the text before the separator, and the separator, off `rest`. Without a separator `rest` stays.
std::optional<std::string_view> TakeUpTo(std::string_view& rest, char separator) {
  const size_t end = rest.find(separator);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view taken = rest.substr(0, end);
  rest.remove_prefix(end + 1);
  return taken;
}

int16_t ShortNumber(std::string_view text) { return static_cast<int16_t>(platform::LeadingInteger(text)); }

Param_Display Parse_Display(std::string_view text) {
  constexpr size_t kFieldCount = 8;
  std::vector<std::string_view> fields = platform::Split(text, ',');
  fields.resize(kFieldCount);

  Param_Display display;
  display.visible = platform::LeadingInteger(fields[0]) > 0;
  display.number2 = ShortNumber(fields[1]);
  if (platform::StartsWithNoCase(fields[2], kColourValuePrefix)) {
    display.colour_value = platform::LeadingInteger(fields[2].substr(kColourValuePrefix.size()));
  } else {
    display.colour_index = ShortNumber(fields[2]);
  }
  display.number4 = ShortNumber(fields[3]);
  display.number5 = ShortNumber(fields[4]);
  display.number6 = ShortNumber(fields[5]);
  display.number7 = ShortNumber(fields[6]);
  display.number8 = ShortNumber(fields[7]);
  return display;
}

std::string FormatDisplay(const Param_Display& display) {
  const bool indexed = display.colour_index != 0;
  return platform::Format("%d,%d,%s%ld,%d,%d,%d,%d,%d", display.visible ? 1 : 0, display.number2,
                          indexed ? ""sv : kColourValuePrefix,
                          indexed ? display.colour_index : display.colour_value, display.number4,
                          display.number5, display.number6, display.number7, display.number8);
}

// Gives the complaint about a malformed line.
std::optional<std::string_view> Parse_Line(std::string_view line, Param_Entry& entry) {
  if (!line.starts_with('=')) return "ie: missing first '=' separator";
  line.remove_prefix(1);
  const auto pin = TakeUpTo(line, '=');
  const auto name = TakeUpTo(line, kEscape);
  if (!pin || !name) return "ie: missing first ESC separator";
  const auto name_display = TakeUpTo(line, '=');
  if (!name_display) return "ie: missing third '=' separator";
  const auto value = TakeUpTo(line, kEscape);

  entry.pin = pin->substr(0, Param_Entry::kMaxPin);
  entry.name = name->substr(0, Param_Entry::kMaxText);
  entry.name_display = Parse_Display(*name_display);
  entry.value = value.value_or(line).substr(0, Param_Entry::kMaxText);
  if (value) entry.value_display = Parse_Display(line);
  return std::nullopt;
}

bool FitsField(std::string_view text, size_t limit, char end_of_field) {
  const char separators[] = {end_of_field, '\n', '\0'};
  return text.size() <= limit && text.find_first_of(separators, 0, std::size(separators)) == text.npos;
}

}  // namespace

ParsedParamText ParseParamText(std::string_view text) {
  std::vector<std::string_view> lines = platform::Split(text.substr(0, text.find('\0')), '\n');
  if (!lines.empty() && lines.back().empty()) lines.pop_back();

  ParsedParamText parsed;
  for (const std::string_view line : lines) {
    Param_Entry entry;
    if (const auto complaint = Parse_Line(line, entry)) {
      parsed.complaints.push_back(*complaint);
    } else {
      parsed.entries.push_back(std::move(entry));
    }
  }
  return parsed;
}

bool IsStorable(const Param_Entry& entry) {
  return FitsField(entry.pin, Param_Entry::kMaxPin, '=') &&
         FitsField(entry.name, Param_Entry::kMaxText, kEscape) &&
         FitsField(entry.value, Param_Entry::kMaxText, kEscape);
}

std::string Format_Entry(const Param_Entry& entry) {
  return platform::Format("=%s=%s%c%s=%s%c%s\n", entry.pin, entry.name, kEscape,
                          FormatDisplay(entry.name_display), entry.value, kEscape,
                          entry.value.empty() ? std::string() : FormatDisplay(entry.value_display));
}

}  // namespace pexin::library
