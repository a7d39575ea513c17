/*
 * Results go to standard output and failures to standard error, so that the two can be redirected
 * apart.
 */
#include <cstdio>

#include "host/commands.h"
#include "platform/file.h"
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

std::string WhyNoFile(std::string_view path) {
  const platform::Result<platform::FileStatus> status = platform::StatusOf(path);
  // Also empty for a file that is merely absent: the callers word that case themselves.
  if (status || status.error() == platform::Error::kNotFound) return {};
  return std::string(platform::ErrorText(status.error()));
}

}  // namespace pexin::host
