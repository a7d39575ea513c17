/*
 * Builds an argument list and its one-line text side by side, and later starts the program with
 * that list. The path is settled at construction or replaced by PreferDirectory(), and Start()
 * does not search again. The adding calls return the command itself, so they can be chained in one
 * expression.
 */
#include "synthesis/runner/command.h"

#include "platform/path.h"
#include "platform/text.h"

namespace pexin::synthesis {

Command::Command(std::string_view program) : Command(program, platform::FindProgram(program)) {}

Command Command::Installed(std::string_view program) {
  return {program, platform::FindInstalledProgram(program)};
}

Command::Command(std::string_view program, std::optional<std::string> path)
    : program_(program), path_(std::move(path)), text_(program) {}

Command& Command::Add(std::string_view argument) {
  text_.append(" ").append(argument);
  arguments_.emplace_back(argument);
  return *this;
}

Command& Command::AddWords(std::string_view words) {
  for (const std::string_view word : platform::Tokens(words)) Add(word);
  return *this;
}

Command& Command::AddShownAs(std::string_view text, std::span<const std::string> arguments) {
  text_ += text;
  arguments_.insert(arguments_.end(), arguments.begin(), arguments.end());
  return *this;
}

// A name with a directory is left alone, and a failed look-up keeps the path found earlier. Only
// path_ changes, so text() still shows the name as it was given.
void Command::PreferDirectory(std::string_view directory) {
  if (!platform::DirectoryPart(program_).empty()) return;
  if (auto path = platform::ResolveProgram(platform::JoinPath(directory, program_))) path_ = std::move(path);
}

std::string Command::program_name() const { return std::string(platform::NamePart(program_)); }

platform::Result<platform::Process> Command::Start(platform::ProcessRequest request) const {
  if (!path_) return platform::Error::kNotFound;
  request.program = *path_;
  request.arguments = arguments_;
  return platform::Process::Start(request);
}

}  // namespace pexin::synthesis
