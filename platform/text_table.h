// A library's numbered texts:
//
//   enum class Text { kNoMemory = 3, kCannotOpen = 4 };
//   constexpr TextEntry<Text> kEntries[] = {{Text::kNoMemory, "No memory"}, {Text::kCannotOpen, "No file
//   %s"}}; constexpr TextTable<Text> kTexts(kEntries); kTexts.Format(Text::kCannotOpen, path);
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/format.h"

namespace pexin::platform {

template <typename Id>
struct TextEntry {
  Id id;
  std::string_view text;
};

template <typename Id>
class TextTable {
 public:
  constexpr explicit TextTable(std::span<const TextEntry<Id>> entries) : entries_(entries) {}

  constexpr std::optional<std::string_view> Find(Id id) const {
    for (const TextEntry<Id>& entry : entries_) {
      if (entry.id == id) return entry.text;
    }
    return std::nullopt;
  }

  // Empty for an id that the table lacks.
  constexpr std::string_view operator[](Id id) const { return Find(id).value_or(""); }

  template <typename... Arguments>
  std::string Format(Id id, const Arguments&... arguments) const {
    return platform::Format((*this)[id], arguments...);
  }

 private:
  std::span<const TextEntry<Id>> entries_;
};

}  // namespace pexin::platform
