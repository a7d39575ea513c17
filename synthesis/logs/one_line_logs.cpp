// The logs whose messages are one line each.

#include <algorithm>
#include <string>

#include "platform/path.h"
#include "platform/text.h"
#include "synthesis/logs/converters.h"

namespace pexin::synthesis {

// E L12:C3 text
// Hosts know this layout, so the lines are copied as they are.
void ParseAsylLog(LogReader& log, ErrorSink& messages) {
  while (const auto line = log.NextLine()) {
    TokenReader tokens(*line);
    const std::string_view kind = tokens.Next();
    const std::string_view position = tokens.Next();
    // The size test guards position[1]. "L12:C3" passes, while a word such as "Loading" does not,
    // because no digit follows the L.
    if ((kind == "E" || kind == "W") && position.size() > 1 && position[0] == 'L' &&
        platform::IsDigit(position[1])) {
      messages.AddLine(kind == "E" ? ErrorSink::Severity::kError : ErrorSink::Severity::kWarning,
                       platform::TrimRight(*line, " \t\v\f\r"));
    }
  }
}

// COMPILING top.vhd
// ERROR: VHP_105: line 12: text
void ParseActmapLog(LogReader& log, ErrorSink& messages) {
  constexpr std::string_view kDelimiters = " .:()";
  constexpr std::string_view kCodePrefix = "VHP_";
  // Outlives the line that names it, because errors give only a line number. It must therefore be
  // a copy and not a view.
  std::string file;
  while (const auto line = log.NextLine()) {
    TokenReader tokens(*line);
    const std::string_view keyword = tokens.Next(" :");
    if (keyword == "COMPILING") {
      // A COMPILING line without a name leaves the former file in force.
      if (const std::string_view name = tokens.Next(" "); !name.empty()) file = name;
    } else if (keyword == "ERROR" && !file.empty()) {
      std::string_view code = tokens.Next(kDelimiters);
      if (code.starts_with(kCodePrefix)) code.remove_prefix(kCodePrefix.size());
      tokens.Next(kDelimiters);
      const std::string_view number = tokens.Next(kDelimiters);
      if (number.empty()) continue;
      messages.Add({.file = file,
                    .line = std::string(number),
                    .code = "E" + std::string(code),
                    .text = tokens.rest()});
    }
  }
}

// "top.vhd", line 12: text
void ParseGalileoLog(LogReader& log, ErrorSink& messages, std::string_view source_directory) {
  constexpr std::string_view kLineWord = "line";
  constexpr size_t kNone = std::string_view::npos;
  while (const auto line = log.NextLine()) {
    if (!line->starts_with('"')) continue;
    const size_t quote = line->find('"', 1);
    // Starting at the closing quote keeps a file called "line.vhd" from matching. If that quote is
    // missing, the search starts at npos and finds nothing, so the one test below covers both
    // cases.
    const size_t word = line->find(kLineWord, quote);
    if (word == kNone) continue;
    // Skips the word and the blank behind it. In the example above the word is at 11, the number
    // at 16 and the colon at 18.
    const size_t number = word + kLineWord.size() + 1;
    const size_t colon = line->find(':', number);
    if (colon == kNone) continue;

    const std::string_view file = line->substr(1, quote - 1);
    // Only a bare name is put into the source directory; a name with a directory of its own is
    // kept.
    const bool bare = platform::DirectoryPart(file).empty();
    // The text starts two characters behind the colon. The minimum keeps substr() from throwing
    // when the line ends at the colon.
    messages.Add({.file = platform::JoinPath(bare ? source_directory : "", file),
                  .line = std::string(line->substr(number, colon - number)),
                  .text = line->substr(std::min(colon + 2, line->size()))});
  }
}

// @W:"top.vhd":7:3:7:9|text
void ParseSynplifyReport(LogReader& report, ErrorSink& messages) {
  constexpr size_t kNone = std::string_view::npos;
  while (const auto line = report.NextLine()) {
    const bool is_error = platform::StartsWithNoCase(*line, "@E");
    if (!is_error && !platform::StartsWithNoCase(*line, "@W")) continue;
    // Gives the index just behind the next mark. A search that starts at npos yields npos again,
    // so the first missing mark carries through to `text`, and one test there is enough.
    const auto behind = [&](char mark, size_t from) {
      const size_t position = line->find(mark, from);
      return position == kNone ? kNone : position + 1;
    };
    const size_t file = behind('"', 0);
    const size_t rest = behind('"', file);
    const size_t number = behind(':', rest);
    const size_t column = behind(':', number);
    const size_t text = behind('|', column);
    if (text == kNone) continue;

    messages.Add({.severity = is_error ? ErrorSink::Severity::kError : ErrorSink::Severity::kWarning,
                  .file = line->substr(file, rest - 1 - file),
                  .line = std::to_string(platform::LeadingInteger(line->substr(number))),
                  .column = platform::LeadingInteger(line->substr(column)),
                  .code = std::string(line->substr(1, 1)),
                  .text = line->substr(text)});
  }
}

}  // namespace pexin::synthesis
