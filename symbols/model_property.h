#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "library/param_list/param_list.h"

namespace pexin::symbols {

// An attribute on its way into an object's list. Its `pin` is empty when it belongs to the symbol itself.
using ModelProperty = library::Param_Entry;
using PropertyList = std::vector<ModelProperty>;

inline ModelProperty MakeProperty(std::string_view pin, std::string_view name, std::string_view value) {
  return {std::string(pin), std::string(name), {}, std::string(value), {}};
}

}  // namespace pexin::symbols
