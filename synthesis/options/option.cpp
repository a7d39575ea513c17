/*
 * Moves option values between an INI file and memory. Option::Read() takes the stored text or the
 * fallback, turns it into a number where the kind asks for one, and lets `adjust` have the last
 * word. OptionValues collects the results by section and key, and Write() puts them back in the
 * form of each kind. SaveOptions() wraps such writing in one update of the file and adds the
 * tool's name and the time.
 */
#include "synthesis/options/option.h"

#include <cstdlib>

#include "platform/format.h"
#include "platform/ini.h"
#include "platform/system.h"
#include "platform/text.h"
#include "synthesis/core/status.h"
#include "synthesis/core/texts.h"

namespace pexin::synthesis {
namespace {

// Words win over synonyms. With the words "auto", "fixed" and "no" and `otherwise` 2, "Fixed"
// gives 1 and "maybe" gives 2.
int32_t ChoiceOf(const Option& option, std::string_view word) {
  for (size_t index = 0; index < option.words.size(); ++index) {
    if (platform::EqualsNoCase(word, option.words[index])) return static_cast<int32_t>(index);
  }
  for (const auto& [synonym, choice] : option.synonyms) {
    if (platform::EqualsNoCase(word, synonym)) return choice;
  }
  return option.otherwise;
}

// For a choice the index replaces the number, while the text stays. A number choice with the words
// "5", "3", "0" and the stored text "3" ends as number 1 and text "3".
OptionValue ReadKey(const Option& option, const platform::IniDocument& document) {
  OptionValue value{.text = std::string(document.Get(option.section, option.key).value_or(option.fallback))};
  if (option.kind == Option::Kind::kNumber || option.kind == Option::Kind::kNumberChoice) {
    // A key that is present but empty counts as missing here. For texts and plain choices it stays
    // empty.
    value.number = platform::LeadingInteger(value.text.empty() ? option.fallback : value.text);
    value.text = std::to_string(value.number);
  }
  if (!option.words.empty()) value.number = ChoiceOf(option, value.text);
  return value;
}

// Lower case lets spellings that differ only in case share one value. The bracket keeps section
// "ab" with key "c" apart from section "a" with key "bc".
std::string IdOf(const Option& option) { return platform::ToLower(option.section + "]" + option.key); }

}  // namespace

OptionValue Option::Read(std::string_view option_file) const {
  const auto document = platform::LoadIni(option_file);
  OptionValue value = custom_read ? custom_read(*this, *document) : ReadKey(*this, *document);
  // Runs after a custom reader as well.
  if (adjust) adjust(value);
  return value;
}

void Option::Write(const OptionValue& value, platform::IniDocument& options) const {
  if (custom_write) {
    custom_write(*this, value, options);
  } else if (kind == Kind::kText) {
    options.Set(section, key, value.text);
  } else if (kind == Kind::kNumber) {
    options.Set(section, key, std::to_string(value.number));
  } else {
    // Stores the listed word, so a synonym or an unknown word is replaced by the word of its
    // choice. at() throws when the number is not an index into `words`.
    options.Set(section, key, words.at(value.number));
  }
}

Option TextOption(std::string_view section, std::string_view key, std::string_view fallback) {
  return {.section = std::string(section), .key = std::string(key), .fallback = std::string(fallback)};
}

Option NumberOption(std::string_view section, std::string_view key, int32_t fallback) {
  Option option = TextOption(section, key, std::to_string(fallback));
  option.kind = Option::Kind::kNumber;
  return option;
}

// `fallback` is matched like stored text, so its case does not matter. `otherwise` is used as an
// index directly and must lie within `words` if the option is to be written.
Option ChoiceOption(std::string_view section, std::string_view key, std::vector<std::string> words,
                    std::string_view fallback, int32_t otherwise) {
  Option option = TextOption(section, key, fallback);
  option.kind = Option::Kind::kChoice;
  option.words = std::move(words);
  option.otherwise = otherwise;
  return option;
}

// "NO" comes first so that the index equals the switch. The fallback counts only for a missing
// key; an empty or unknown word is off even if the fallback is on.
Option YesNoOption(std::string_view section, std::string_view key, bool fallback) {
  return ChoiceOption(section, key, {"NO", "YES"}, fallback ? "YES" : "NO", 0);
}

Option OffUnless(bool applies, Option option) {
  // Replaces an `adjust` that the option already had. Only the number changes, so saving a number
  // or a choice afterwards stores 0 or the first word.
  if (!applies) option.adjust = [](OptionValue& value) { value.number = 0; };
  return option;
}

OptionValues::OptionValues(std::span<const Option> options, std::string_view option_file) {
  for (const Option& option : options) (*this)[option] = option.Read(option_file);
}

// Adds an empty value for an option not yet known; the const form below adds nothing.
OptionValue& OptionValues::operator[](const Option& option) { return values_[IdOf(option)]; }

OptionValue OptionValues::operator[](const Option& option) const {
  const auto found = values_.find(IdOf(option));
  return found == values_.end() ? OptionValue{} : found->second;
}

void OptionValues::Write(std::span<const Option> options, platform::IniDocument& document) const {
  // An option without a value is written too, as 0, as an empty text or as its first word.
  for (const Option& option : options) option.Write((*this)[option], document);
}

int64_t ReadOptionTime(std::string_view option_file) {
  // Text that is not a number also gives 0.
  return std::atoll(platform::ReadIni(option_file, "current", "time", "0").c_str());
}

void StampOptionTime(platform::IniDocument& options) {
  options.Set("current", "time", std::to_string(platform::NowSeconds()));
}

bool SaveOptions(std::string_view option_file, std::string_view compiler_name,
                 const std::function<void(platform::IniDocument&)>& write) {
  const bool saved = platform::UpdateIni(option_file, [&](platform::IniDocument& options) {
    // `write` runs first, so the name and the time replace what it may have set under the same
    // keys. The refusal test comes last to cover them as well.
    write(options);
    if (!compiler_name.empty()) options.Set("current", "compiler", compiler_name);
    StampOptionTime(options);
    return !options.has_refused();
  });
  if (!saved) {
    ShowToolWarning(StatusCode::kError, platform::Format(text::kCannotSaveOptions, option_file),
                    text::kErrorCaption);
  }
  return saved;
}

}  // namespace pexin::synthesis
