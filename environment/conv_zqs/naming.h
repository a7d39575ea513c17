#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "environment/conv_zqs/design.h"

namespace pexin::conv {

// Names are printable ASCII without blanks. Beyond that:
struct NameRule {
  size_t max_length;
  std::string_view forbidden;
};

// A type names a library object and its port file; pins and ports stand in port files.
inline constexpr NameRule kTypeNames{24, "\\/:*?"};
inline constexpr NameRule kPinNames{14, ",=:"};
inline constexpr NameRule kInstanceNames{15, ""};
inline constexpr NameRule kSignalNames{kMaxName, ",="};

// Gives out upper-case names, no two alike: the original where it fits and is free, else the identifier, cut
// and with a suffix where need be.
class NameSpace {
 public:
  explicit NameSpace(const NameRule& rule) : rule_(rule) {}

  // The names of those items, in their order. Every original has its turn before any substitute.
  template <typename Item>
  std::vector<std::string> Assign(const std::vector<Item>& items) {
    std::vector<std::string> names;
    for (const Item& item : items) names.push_back(ClaimOriginal(item.name));
    for (size_t i = 0; i < items.size(); ++i) {
      if (names[i].empty()) names[i] = ClaimSubstitute(items[i].name);
    }
    return names;
  }

 private:
  bool Allows(char c) const;
  // Empty when it cannot be had.
  std::string ClaimOriginal(const Name& name);
  std::string ClaimSubstitute(const Name& name);

  NameRule rule_;
  std::unordered_set<std::string> taken_;
  std::unordered_map<std::string, int> last_suffix_;
};

}  // namespace pexin::conv
