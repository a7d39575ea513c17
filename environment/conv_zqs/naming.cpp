/*
 * Hands out upper-case names that are unique within one NameSpace and obey its rule on characters
 * and length. ClaimOriginal gives an empty string when the name as written is unfit or taken;
 * ClaimSubstitute then builds one from the identifier, recording it in the same set.
 */
#include "environment/conv_zqs/naming.h"

#include <algorithm>

#include "platform/format.h"
#include "platform/text.h"

namespace pexin::conv {

bool NameSpace::Allows(char c) const {
  return c > ' ' && c <= '~' && rule_.forbidden.find(c) == std::string_view::npos;
}

std::string NameSpace::ClaimOriginal(const Name& name) {
  const std::string original = platform::ToUpper(name.original + name.bit);
  const bool fits = !name.original.empty() && original.size() <= rule_.max_length &&
                    std::all_of(original.begin(), original.end(), [this](char c) { return Allows(c); });
  return fits && taken_.insert(original).second ? original : "";
}

std::string NameSpace::ClaimSubstitute(const Name& name) {
  std::string stem = name.identifier.empty() ? "_" : platform::ToUpper(name.identifier);
  std::replace_if(
      stem.begin(), stem.end(), [this](char c) { return !Allows(c); }, '_');
  const auto ending_in = [&](const std::string& ending) {
    return stem.substr(0, rule_.max_length - std::min(ending.size(), rule_.max_length)) + ending;
  };

  std::string candidate = ending_in(name.bit);
  int& suffix = last_suffix_[candidate];
  while (candidate.size() > rule_.max_length || !taken_.insert(candidate).second) {
    const std::string number = platform::Format("_%d", ++suffix);
    // The number goes before the bit, which stays last: with a limit of 8, a taken COUNT[3]
    // becomes COU_1[3]. The bit is dropped when both would leave no room for the stem.
    candidate = ending_in(number.size() + name.bit.size() < rule_.max_length ? number + name.bit : number);
  }
  return candidate;
}

}  // namespace pexin::conv
