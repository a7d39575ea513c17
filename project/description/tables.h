// The names behind the numbers that callers pass.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "shared/project.h"

namespace pexin::project {

inline constexpr int16_t kExtensionNetlist = 2;
inline constexpr int16_t kExtensionContents = 10;

// Empty for a number outside the table.
std::optional<std::string_view> FindGroup(int number);
std::optional<std::string_view> FindProjectKey(int number);
std::optional<std::string_view> FindExtension(int number);

std::string_view NameOf(Group group);
std::string_view NameOf(ProjectKey key);

// The keys of a tool's configuration group; none for any other number.
std::span<const std::string_view> SettingsOf(int group);

}  // namespace pexin::project
