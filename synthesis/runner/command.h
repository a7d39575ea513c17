#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

namespace pexin::synthesis {

// A program with its arguments, and the one line of text that stands for them in status lines, logs and batch
// files. The two are built together; the text is never parsed, so an argument may hold any character.
class Command {
 public:
  // The program is looked for now, so make a command before entering the design's directory: what runs later
  // is then what was checked, and not a file of that name among the design's.
  explicit Command(std::string_view program);
  // For a caller that is in the design's directory already: the search leaves the current directory out.
  static Command Installed(std::string_view program);

  // One argument; a blank and the argument in the text.
  Command& Add(std::string_view argument);
  // Fixed switches of our own, one argument for each word.
  Command& AddWords(std::string_view words);
  // For a text that is spaced in another way. It is appended as it is.
  Command& AddShownAs(std::string_view text, std::span<const std::string> arguments);

  // A program that was named without a directory is taken from this one, if it is there.
  void PreferDirectory(std::string_view directory);

  bool found() const { return path_.has_value(); }
  // As it was named, and that without its directory.
  const std::string& program() const { return program_; }
  std::string program_name() const;
  const std::string& text() const { return text_; }
  const std::vector<std::string>& arguments() const { return arguments_; }

  // Starts the program in the current directory. `request` brings its output file and environment.
  platform::Result<platform::Process> Start(platform::ProcessRequest request = {}) const;

 private:
  Command(std::string_view program, std::optional<std::string> path);

  std::string program_;
  std::optional<std::string> path_;
  std::string text_;
  std::vector<std::string> arguments_;
};

}  // namespace pexin::synthesis
