// The commands that call the synthesis interface. The host is the project manager meanwhile.
#include <array>

#include "environment/project_manager/project_manager.h"
#include "host/commands.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/user_interface.h"
#include "shared/synthesis.h"

namespace pexin::host {
namespace {

using PathBuffer = std::array<char, H2X_PATH_SIZE>;

class PrintingManager {
 public:
  PrintingManager() {
    manager_.on_status = [this](const project_manager::StatusLine& line) {
      PrintResult(line.text);
      ++lines_;
    };
  }

  uint32_t window() const { return manager_.window(); }
  int lines() const { return lines_; }

 private:
  project_manager::ProjectManager manager_;
  int lines_ = 0;
};

Outcome NoSuchSource(const std::string& source) {
  const std::string shown = platform::ToHostPath(source).value_or(source);
  const std::string reason = WhyNoFile(source);
  return Fail(reason.empty() ? "cannot find " + shown
                             : platform::Format("cannot read %s: %s", shown, reason));
}

bool IsProjectSheet(const std::string& source) {
  PathBuffer option_file;
  H2X_get_optfile(option_file.data(), source.c_str());
  return platform::EndsWithNoCase(option_file.data(), ".pdf");
}

}  // namespace

Outcome Synthesize(const std::string& source) {
  if (!platform::FileExists(source)) return NoSuchSource(source);
  const PrintingManager manager;
  platform::ForwardInterruptsToChild();
  // An interrupt breaks the run off, and ends us once the run has cleaned up.
  const platform::InterruptDeferral deferral;
  PathBuffer error_file;
  PathBuffer first_error;
  const int32_t result = H2X_compile(manager.window(), source.c_str(), error_file.data(), first_error.data());

  // Only a single source's messages come as status lines.
  if (IsProjectSheet(source)) {
    const std::string messages = platform::ReadFileText(error_file.data()).value_or("");
    for (const std::string_view message : platform::Lines(messages)) PrintResult(message);
  }
  return result == H2X_SUCCESS || result == H2X_WARNINGS ? Outcome::kDone : Outcome::kFailed;
}

Outcome EditToolOptions(const std::string& source) {
  if (!platform::FileExists(source)) return NoSuchSource(source);
  if (!platform::HasDisplay()) return Fail("the option sheet needs a display");
  const PrintingManager manager;
  H2X_options(manager.window(), source.c_str(), 0);
  return Outcome::kDone;
}

Outcome ViewToolLog(const std::string& source) {
  if (!platform::HasDisplay()) return Fail("the report browser needs a display");
  const PrintingManager manager;
  H2X_view_log(manager.window(), source.c_str());
  // The call has no result; it has something to say only when it fails.
  return manager.lines() == 0 ? Outcome::kDone : Outcome::kFailed;
}

}  // namespace pexin::host
