// Callers give a bridge program one line of text, however that was split into arguments on the way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pexin::bridges {

// Without the program's name.
std::string JoinArguments(int argc, const char* const* argv);

// Takes white space and a signed decimal number from the start of `line`. Nothing when there is no number.
std::optional<int32_t> TakeNumber(std::string_view& line);

// A path of the environment stays as it is, also a bare name; one with a slash is the host's.
std::string PathArgument(std::string_view text);

}  // namespace pexin::bridges
