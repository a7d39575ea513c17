#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pexin::syndrive {

// Takes a token off the text. One that begins with a quote of either kind runs to the next quote of either
// kind; any other to the next blank or tab.
std::optional<std::string_view> NextToken(std::string_view& text);

// Callers hand over one line of text, which may reach us cut into arguments.
struct CommandLine {
  uint32_t window = 0;
  char command = 0;  // In lower case.
  std::string rest;  // Without its leading blanks.
};
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments);

struct UpdateArgs {
  std::string source;
  std::string description;
  int32_t library_id = 0;
  int32_t object_id = 0;
};
// An argument that holds blanks stays one token. Nothing when a field is missing.
std::optional<UpdateArgs> ParseUpdateArgs(const std::vector<std::string>& arguments);

}  // namespace pexin::syndrive
