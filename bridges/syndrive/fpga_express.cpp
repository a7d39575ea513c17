/*
 * Opens a file in the program that the registry associates with its extension, or else in FPGA
 * Express. The fallback needs the installation directory from the registry; it then brings a
 * running window to the top or starts the program. Started programs are detached, and failures of
 * the fallback are reported to the project manager.
 */
#include "bridges/syndrive/command_line.h"
#include "bridges/syndrive/syndrive.h"
#include "msglog/mailbox.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/ini.h"
#include "platform/path.h"
#include "platform/process.h"
#include "platform/text.h"

namespace pexin::syndrive {
namespace {

constexpr std::string_view kInstallationKey =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Synopsys\\FPGA Express\\CurrentVersion";
constexpr std::string_view kDirectoryValue = "BinPn";
constexpr int32_t kErrorCode = 0;

bool StartDetached(platform::ProcessRequest request) {
  request.program = platform::FindProgram(request.program).value_or("");
  auto process = platform::Process::Start(request);
  // The started program goes on by itself; nothing here waits for it to end.
  if (process) process->Detach();
  return static_cast<bool>(process);
}

// The registry leads from an extension to a type, and from there to the command that opens it.
std::string AssociatedProgram(std::string_view file) {
  const auto read = [](std::string_view key) {
    return platform::ReadIni(platform::kRegistryFile, platform::JoinPath("HKEY_CLASSES_ROOT", key), "", "");
  };
  const std::string_view extension = platform::SplitPath(file).extension;
  if (extension.empty()) return {};
  // The inner read gives the type for the extension, and the outer one the command stored under
  // that type.
  std::string command = read(read(extension) + "\\shell\\open\\command");
  // The registry file drops the quotes of a value that is nothing but a quoted path.
  if (platform::ResolveProgram(command)) return command;
  std::string_view words = command;
  // Takes the program off a command that also has arguments: "C:\a b\x.exe" "%1" gives C:\a
  // b\x.exe without the quotes.
  return std::string(NextToken(words).value_or(""));
}

bool OpenWithAssociatedProgram(const std::string& file) {
  const std::string program = AssociatedProgram(file);
  // False when there is no associated program, no such file or no successful start; the caller
  // then falls back to FPGA Express.
  return !program.empty() && platform::FileExists(file) &&
         StartDetached({.program = program,
                        .arguments = {file},
                        .directory = std::string(platform::kWindowsDirectory)});
}

}  // namespace

void OpenInFpgaExpress(std::string_view file) {
  std::vector<std::string> arguments;
  // The quotes and blanks around the name must go before it is converted, or they would become
  // part of the path.
  if (!file.empty()) arguments = {platform::FromUserPath(platform::Trim(file, "\" "))};
  if (!file.empty() && OpenWithAssociatedProgram(arguments.front())) return;

  const auto directory = platform::ReadIni(platform::kRegistryFile, kInstallationKey, kDirectoryValue);
  // Checked before looking for a window, so a missing value is reported even when the program is
  // running.
  if (!directory) {
    return mailbox::NotifyManager(
        kErrorCode,
        platform::Format("Cannot find %s\\%s value in registry", kInstallationKey, kDirectoryValue),
        PCM_SENDER_SYNDRIVE);
  }
  // A window that is already open is used in place of a second start.
  if (platform::BringToTop(platform::FindWindow({}, "FPGA Express"))) return;

  const std::string program = platform::JoinPath(*directory, "fpgaexp.exe");
  // Without a file the argument list is empty, and the program starts by itself.
  if (!StartDetached({.program = program, .arguments = arguments})) {
    mailbox::NotifyManager(kErrorCode, platform::Format("Cannot execute: %s %s", program, file),
                           PCM_SENDER_SYNDRIVE);
  }
}

}  // namespace pexin::syndrive
