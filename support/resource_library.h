// Libraries of message texts (shared/q48_res.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/module.h"
#include "shared/q48_res.h"

namespace pexin::support {

struct KELibraryNotFound {
  std::string name;
};

class ResourceLibrary {
 public:
  enum class IfMissing { kIgnore = 0, kTellUser = 1, kThrow = 2 };

  ResourceLibrary(std::string_view name, IfMissing if_missing);

  // Empty for an unknown id, and while the library is not loaded.
  std::string LoadAppString(uint32_t id) const;

 private:
  std::optional<platform::Module> module_;
};

// Loads "q48_res" the first time, and tells the user when it is missing.
const ResourceLibrary& InitResourceLibrary();

// A text of "q48_res".
std::string LoadResString(uint32_t id);

}  // namespace pexin::support
