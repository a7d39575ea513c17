#include "platform/format.h"

#include <fmt/args.h>
#include <fmt/printf.h>

namespace pexin::platform::internal {

std::string FormatArguments(std::string_view format, std::initializer_list<FormatArgument> arguments) {
  fmt::dynamic_format_arg_store<fmt::printf_context> store;
  for (const FormatArgument& argument : arguments) {
    std::visit([&](auto value) { store.push_back(value); }, argument);
  }
  return fmt::vsprintf(fmt::string_view(format), fmt::printf_args(store));
}

}  // namespace pexin::platform::internal
