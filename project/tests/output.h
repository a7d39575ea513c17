#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shared/project.h"

namespace pexin::project {

// What an export writes into a buffer of exactly kPathSize bytes; nothing when it answers 0.
template <typename Call>
std::optional<std::string> Output(Call call) {
  std::vector<char> buffer(kPathSize, '#');
  if (call(buffer.data()) == 0) return std::nullopt;
  return buffer.data();
}

}  // namespace pexin::project
