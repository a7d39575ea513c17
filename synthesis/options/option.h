// A tool's option is a row of data: where it is stored, how its text is read, and what stands for a missing
// one. The tool's run and its option sheet use the same rows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ini_document.h"

namespace pexin::synthesis {

struct OptionValue {
  int32_t number = 0;  // Of a number, its value; of a choice, the index of its word.
  std::string text;    // As it is stored, or the option's fallback.
};

struct Option {
  enum class Kind {
    kText,
    kNumber,
    kChoice,        // One of `words`, compared without case. A switch is a choice of two, "off" first.
    kNumberChoice,  // The same with words that are compared as numbers.
  };

  std::string section;
  std::string key;
  Kind kind = Kind::kText;
  std::string fallback;  // The text of a missing key.

  std::vector<std::string> words;
  int32_t otherwise = 0;                                  // The choice of any other word.
  std::vector<std::pair<std::string, int32_t>> synonyms;  // Further words, which are read but never written.

  // Corrects what was read: a bound, or a value that the device overrules.
  std::function<void(OptionValue&)> adjust;
  // For an option that is not one key.
  std::function<OptionValue(const Option&, const platform::IniDocument&)> custom_read;
  std::function<void(const Option&, const OptionValue&, platform::IniDocument&)> custom_write;

  OptionValue Read(std::string_view option_file) const;
  void Write(const OptionValue& value, platform::IniDocument& options) const;
};

Option TextOption(std::string_view section, std::string_view key, std::string_view fallback = {});
Option NumberOption(std::string_view section, std::string_view key, int32_t fallback);
Option ChoiceOption(std::string_view section, std::string_view key, std::vector<std::string> words,
                    std::string_view fallback, int32_t otherwise);

// A switch that is on for "YES" and off for any other word.
Option YesNoOption(std::string_view section, std::string_view key, bool fallback);
// The option; when it does not apply, it reads as 0 whatever is stored.
Option OffUnless(bool applies, Option option);

// The values of some options, told apart by section and key. One that was never set is 0 and empty.
class OptionValues {
 public:
  OptionValues() = default;
  OptionValues(std::span<const Option> options, std::string_view option_file);

  OptionValue& operator[](const Option& option);
  OptionValue operator[](const Option& option) const;

  // In the order given.
  void Write(std::span<const Option> options, platform::IniDocument& document) const;

 private:
  std::map<std::string, OptionValue> values_;
};

// When the options were last saved, in seconds since 1970; 0 when never.
int64_t ReadOptionTime(std::string_view option_file);
void StampOptionTime(platform::IniDocument& options);

// Saves a sheet in one step: what `write` sets, the tool's name unless that is empty, and the option time.
// False, after a warning, and with nothing changed, when the file cannot be written or cannot hold a value.
bool SaveOptions(std::string_view option_file, std::string_view compiler_name,
                 const std::function<void(platform::IniDocument&)>& write);

}  // namespace pexin::synthesis
