/*
 * Splits the text that callers hand over into tokens and fields, though it may arrive as one line
 * or already cut into arguments. ParseCommandLine joins the arguments and reads just the window,
 * the command's first letter and the rest. ParseUpdateArgs needs exact fields, so it keeps
 * arguments whose quotes a shell has removed and splits the others with NextToken.
 */
#include "bridges/syndrive/command_line.h"

#include <algorithm>

#include "bridges/command_line.h"
#include "platform/text.h"

namespace pexin::syndrive {
namespace {

constexpr std::string_view kSeparators = " \t";
constexpr std::string_view kQuotes = "\"'";

std::vector<std::string> TokensOf(std::string_view line) {
  std::vector<std::string> tokens;
  while (const auto token = NextToken(line)) tokens.emplace_back(*token);
  return tokens;
}

// A shell has taken the quotes off such an argument.
bool WasQuoted(const std::string& argument) {
  // An empty argument can only have come from quotes. One with blanks that still begins with a
  // quote has kept its own, and is left to NextToken.
  return argument.empty() || (argument.find_first_of(kSeparators) != argument.npos &&
                              kQuotes.find(argument.front()) == kQuotes.npos);
}

std::vector<std::string> TokensOfArguments(const std::vector<std::string>& arguments) {
  // A single argument is the whole line, so its blanks separate tokens and don't mean that it was
  // quoted.
  if (arguments.size() == 1) return TokensOf(arguments.front());
  std::vector<std::string> tokens;
  for (auto first = arguments.begin();;) {
    // For 1, u, "a b" and c, the run "1 u" is split into two tokens, "a b" is added whole, and the
    // search goes on at c. Joining a run first lets a quoted token that was cut into several
    // arguments come together again.
    const auto quoted = std::find_if(first, arguments.end(), WasQuoted);
    for (std::string& token : TokensOf(platform::Join({first, quoted}, " ")))
      tokens.push_back(std::move(token));
    if (quoted == arguments.end()) return tokens;
    tokens.push_back(*quoted);
    first = quoted + 1;
  }
}

}  // namespace

std::optional<std::string_view> NextToken(std::string_view& text) {
  text = platform::TrimLeft(text, kSeparators);
  if (text.empty()) return std::nullopt;
  const bool quoted = kQuotes.find(text.front()) != kQuotes.npos;
  if (quoted) text.remove_prefix(1);
  const std::string_view token = text.substr(0, text.find_first_of(quoted ? kQuotes : kSeparators));
  // Also drops the closing quote or separator: "a b" c, with its quotes, gives the token a b and
  // leaves a blank and c. When nothing closes the token it reaches the end, and the minimum keeps
  // the count inside the text.
  text.remove_prefix(std::min(token.size() + 1, text.size()));
  return token;
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments) {
  const std::string line = platform::Join(arguments, " ");
  std::string_view rest = line;
  const std::optional<int32_t> window = bridges::TakeNumber(rest);
  rest = platform::TrimLeft(rest);
  if (!window || rest.empty()) return std::nullopt;

  CommandLine parsed{.window = static_cast<uint32_t>(*window)};
  // Just the first letter counts: "12 Update x y" gives window 12, command 'u' and the rest "x y".
  parsed.command = platform::ToLower(rest.front());
  // Without a blank after the command the search gives npos, which the minimum turns into an empty
  // rest. The rest is copied into the result, since `line` ends with this function.
  parsed.rest = platform::TrimLeft(rest.substr(std::min(rest.find_first_of(platform::kBlanks), rest.size())));
  return parsed;
}

std::optional<UpdateArgs> ParseUpdateArgs(const std::vector<std::string>& arguments) {
  // Callers may add the word "global", which changes nothing.
  enum Field { kWindow, kCommand, kSource, kDescription, kLibraryId, kObjectId, kFieldCount };
  const std::vector<std::string> tokens = TokensOfArguments(arguments);
  // The fields are found by position, so all six must be there. Tokens after them are ignored.
  if (tokens.size() < kFieldCount) return std::nullopt;
  return UpdateArgs{tokens[kSource], tokens[kDescription], platform::LeadingInteger(tokens[kLibraryId]),
                    platform::LeadingInteger(tokens[kObjectId])};
}

}  // namespace pexin::syndrive
