#include <cstdio>

#include "host/commands.h"
#include "platform/format.h"

namespace pexin::host {

Outcome Fail(std::string_view message) {
  std::fputs(platform::Format("pexin-host: %s\n", message).c_str(), stderr);
  return Outcome::kFailed;
}

void PrintResult(std::string_view line) {
  std::fputs(platform::Format("%s\n", line).c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace pexin::host
