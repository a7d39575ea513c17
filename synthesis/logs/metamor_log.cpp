// The log of XVHDL and Metamor:
//
//   # 44: a message without a position
//   analyze....
//   top.vhd line 12 # 1234: WARNING: a message, which
//       may go on in lines that are indented by four blanks
//   1 Error

#include <map>
#include <optional>
#include <string>

#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/text.h"
#include "support/profile.h"
#include "synthesis/logs/converters.h"

namespace pexin::synthesis {
namespace {

constexpr std::string_view kContinuationIndent = "    ";
constexpr std::string_view kWhiteSpace = " \t\v\f\r";

// Carries two facts from line to line: whether "analyze...." has been seen, and whether the line
// before belongs to a reported message. Continuation lines make sense only with both.
class MetamorParser {
 public:
  MetamorParser(ErrorSink& messages, std::string_view default_file)
      : messages_(messages), default_file_(default_file) {}

  // False at the tool's summary line.
  bool Read(std::string_view line) {
    // after_message_ stays set here, so a message can go on over several lines.
    if (analysing_ && after_message_ && line.starts_with(kContinuationIndent)) {
      messages_.Continue(platform::Trim(line, kWhiteSpace));
      return true;
    }
    // Other lines end the message; ReadMessage() sets the flag again if it reports a new one.
    after_message_ = false;

    TokenReader tokens(line);
    const std::string_view first = tokens.Next();
    if (first == "#") {
      ReadMessage(default_file_, "0", tokens);
      return true;
    }
    const std::string_view second = tokens.Next();
    if (first == "analyze....") {
      // Stays set for the rest of the log.
      analysing_ = true;
    } else if ((second == "Error" || second == "Errors") && platform::IsDigit(first.front())) {
      return false;
    } else if (analysing_ && first != "elaborate" && second == "line") {
      const std::string_view number = tokens.Next();
      if (tokens.Next() == "#") ReadMessage(first, number, tokens);
    }
    return true;
  }

 private:
  // Expects `tokens` just behind the "#". From "44: a message" it makes the code "44" and the text
  // "#44 a message". A message without code or text, or whose file is not found, is dropped.
  void ReadMessage(std::string_view file, std::string_view line, TokenReader& tokens) {
    std::string_view code = tokens.Next();
    const std::string_view text = tokens.rest().substr(0, tokens.rest().find('\r'));
    if (code.empty() || text.empty()) return;
    if (code.ends_with(':')) code.remove_suffix(1);
    const std::optional<std::string>& path = Locate(file);
    if (!path) return;

    const bool warning = text.starts_with("WARNING:") || text.starts_with("NOTE:");
    messages_.Add({.severity = warning ? ErrorSink::Severity::kWarning : ErrorSink::Severity::kError,
                   .file = *path,
                   .line = std::string(line),
                   .text = platform::Format("#%s %s", code, text)});
    // Set only after Add(), so that the continuation of a dropped message is not appended to an
    // earlier one.
    after_message_ = true;
  }

  // A bare name is a file of the project, or of the directory that the tool ran in, which is the current one.
  const std::optional<std::string>& Locate(std::string_view file) {
    // The entry starts as the name itself, which is the final answer for a name with a directory;
    // that one is not looked up on disk. A bare name is cleared and then searched for, the project
    // directory first.
    const auto [known, is_new] = paths_.try_emplace(std::string(file), file);
    if (is_new && platform::DirectoryPart(file).empty()) {
      known->second.reset();
      for (const std::string& directory : {support::GetProjectDir(), platform::CurrentDirectory()}) {
        std::string candidate = platform::JoinPath(directory, file);
        if (platform::StatusOf(candidate)) {
          known->second = std::move(candidate);
          break;
        }
      }
    }
    return known->second;
  }

  ErrorSink& messages_;
  std::string_view default_file_;
  bool analysing_ = false;
  bool after_message_ = false;
  // Remembers failed searches too, so a name is looked up once. A map keeps its elements in place,
  // which lets Locate() return a reference.
  std::map<std::string, std::optional<std::string>> paths_;
};

}  // namespace

void ParseMetamorLog(LogReader& log, ErrorSink& messages, std::string_view default_file) {
  MetamorParser parser(messages, default_file);
  // Read() is done with a line before NextLine() ends that line's life. After the summary line the
  // rest of the log stays unread.
  for (auto line = log.NextLine(); line && parser.Read(*line);) line = log.NextLine();
}

}  // namespace pexin::synthesis
