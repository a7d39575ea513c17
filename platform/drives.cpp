#include "platform/drives.h"

#include <filesystem>

#include "platform/file.h"
#include "platform/path.h"
#include "platform/text.h"

namespace pexin::platform {
namespace {

// People count their own drives up from C.
constexpr std::string_view kLetters = "YXWVUTSRQPONMLKJIHGFE";

std::string RootOf(char letter) { return {letter, ':', '\\'}; }

}  // namespace

Result<std::string> AssignDrive(std::string_view directory) {
  const auto target = ToHostPath(directory);
  if (!target || !DirectoryExists(directory)) return Error::kNotFound;
  for (const char letter : kLetters) {
    if (SameFile(RootOf(letter), directory)) return RootOf(letter);
  }

  const std::filesystem::path home = HostHomeDirectory();
  std::error_code error;
  std::filesystem::create_directories(home, error);
  for (const char letter : kLetters) {
    // This fails for a letter that is taken, perhaps just now by another process for the same directory.
    std::filesystem::create_directory_symlink(*target, home / std::string(1, ToLower(letter)), error);
    if (SameFile(RootOf(letter), directory)) return RootOf(letter);
  }
  return ErrorFromErrno(error.value());
}

}  // namespace pexin::platform
