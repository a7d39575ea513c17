// The two ways in which a pin's name speaks of a bus: D[7:0] is a whole one, D<3> one element.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pexin::symbols {

struct BusName {
  std::string base;
  uint16_t first = 0;
  uint16_t last = 0;
};

// Takes the first number between "[" and ":" and the next one before the "]".
std::optional<BusName> ParseBusName(std::string_view name);

// base[first:last], cut to the length of a pin name.
std::string FormatBusName(std::string_view base, int first, int last);

// What stands before the "<"; nothing for a name without one.
std::optional<std::string> ElementBase(std::string_view name);

// The low 16 bits of a text that is made of digits and nothing else.
std::optional<uint16_t> WholeNumber(std::string_view text);

}  // namespace pexin::symbols
