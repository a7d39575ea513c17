#include "bridges/syndrive/syndrive.h"

#include <array>
#include <cstdio>

#include "bridges/syndrive/command_line.h"
#include "bridges/syndrive/select_compiler.h"
#include "msglog/mailbox.h"
#include "platform/format.h"
#include "platform/ini.h"
#include "platform/path.h"
#include "platform/process.h"
#include "shared/synthesis.h"

namespace pexin::syndrive {
namespace {

using PathBuffer = std::array<char, H2X_PATH_SIZE>;

constexpr std::string_view kResultSection = "SYNDRIVE";
// Stands in a result's key for each character of the source's name that a key cannot hold.
constexpr char kReplacement = '_';

// The programs that read the result find the project through this file, not through the product ini.
std::string GetSynDriveProjectFile() {
  return mailbox::ProjectFile(mailbox::kStatusProjectsDirectory, "KAVRO.INI");
}

// The source's name as a key that reads back; a list of keys would end at an empty one.
std::string ResultKey(std::string_view source) {
  const std::string key = platform::StorableKey(platform::SplitPath(source).stem, kReplacement);
  return key.empty() ? std::string(1, kReplacement) : key;
}

// False when a failure could not be recorded, since the caller would read that as success.
bool UpdateMacro(uint32_t caller, const std::vector<std::string>& arguments) {
  const std::string project_file = GetSynDriveProjectFile();
  platform::RemoveIniSection(project_file, kResultSection);
  const std::optional<UpdateArgs> update = ParseUpdateArgs(arguments);
  if (!update) return true;

  PathBuffer error_file{};
  const int32_t result = H2X_UpdateMacro(caller, caller, platform::FromUserPath(update->source).c_str(),
                                         error_file.data(), PCM_SENDER_SYNDRIVE, update->description.c_str(),
                                         update->library_id, update->object_id);
  return result == H2X_SUCCESS ||
         platform::WriteIni(project_file, kResultSection, ResultKey(update->source), error_file.data());
}

// Never shown; it lies where the caller's window does.
platform::Window MakeMainWindow(uint32_t caller) {
  constexpr platform::Rect kDefaultRect = {0, 0, 10, 10};
  const auto info = platform::InfoOf(static_cast<platform::WindowHandle>(caller));
  return platform::Window({.class_name = "EDIT",
                           .title = "SynDrive",
                           .visible = false,
                           .rect = info ? info->rect : kDefaultRect});
}

}  // namespace

bool Run(const std::vector<std::string>& arguments) {
  const std::optional<CommandLine> line = ParseCommandLine(arguments);
  if (!line) return true;
  if (line->command == 's') {
    SelectCompilerDlg().Run();
    return true;
  }

  // Without it nothing is run, and the caller must not take that for success.
  const platform::Window main_window = MakeMainWindow(line->window);
  if (main_window.handle() == 0) {
    const std::string reason = platform::WhyNoWindow().value_or("no window can be made");
    std::fputs(platform::Format("SYNDRIVE: cannot make its window, since %s\n", reason).c_str(), stderr);
    return false;
  }
  PathBuffer error_file{};
  PathBuffer first_error{};
  // An interrupt breaks a run off, and ends us once the run has cleaned up.
  const platform::InterruptDeferral deferral;
  if (line->command == 'c') {
    H2X_Compile_Multi(line->window, error_file.data(), first_error.data(), "t");
  } else if (line->command == 'm' && !line->rest.empty()) {
    H2X_compile(line->window, platform::FromUserPath(line->rest).c_str(), error_file.data(),
                first_error.data());
  } else if (line->command == 'e') {
    OpenInFpgaExpress(line->rest);
  } else if (line->command == 'u') {
    return UpdateMacro(line->window, arguments);
  }
  return true;
}

}  // namespace pexin::syndrive
