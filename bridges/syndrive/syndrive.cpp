#include "bridges/syndrive/syndrive.h"

#include <array>

#include "bridges/syndrive/command_line.h"
#include "bridges/syndrive/select_compiler.h"
#include "msglog/mailbox.h"
#include "platform/ini.h"
#include "platform/path.h"
#include "shared/synthesis.h"

namespace pexin::syndrive {
namespace {

using PathBuffer = std::array<char, H2X_PATH_SIZE>;

constexpr std::string_view kResultSection = "SYNDRIVE";

// The programs that read the result find the project through this file, not through the product ini.
std::string GetSynDriveProjectFile() {
  return mailbox::ProjectFile(mailbox::kStatusProjectsDirectory, "KAVRO.INI");
}

void UpdateMacro(uint32_t caller, const std::vector<std::string>& arguments) {
  const std::string project_file = GetSynDriveProjectFile();
  platform::RemoveIniSection(project_file, kResultSection);
  const std::optional<UpdateArgs> update = ParseUpdateArgs(arguments);
  if (!update) return;

  PathBuffer error_file{};
  const int32_t result = H2X_UpdateMacro(caller, caller, platform::FromUserPath(update->source).c_str(),
                                         error_file.data(), PCM_SENDER_SYNDRIVE, update->description.c_str(),
                                         update->library_id, update->object_id);
  if (result != H2X_SUCCESS) {
    platform::WriteIni(project_file, kResultSection, platform::SplitPath(update->source).stem,
                       error_file.data());
  }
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

void Run(const std::vector<std::string>& arguments) {
  const std::optional<CommandLine> line = ParseCommandLine(arguments);
  if (!line) return;
  if (line->command == 's') return SelectCompilerDlg().Run();

  const platform::Window main_window = MakeMainWindow(line->window);
  if (main_window.handle() == 0) return;
  PathBuffer error_file{};
  PathBuffer first_error{};
  if (line->command == 'c') {
    H2X_Compile_Multi(line->window, error_file.data(), first_error.data(), "t");
  } else if (line->command == 'm' && !line->rest.empty()) {
    H2X_compile(line->window, platform::FromUserPath(line->rest).c_str(), error_file.data(),
                first_error.data());
  } else if (line->command == 'e') {
    OpenInFpgaExpress(line->rest);
  } else if (line->command == 'u') {
    UpdateMacro(line->window, arguments);
  }
}

}  // namespace pexin::syndrive
