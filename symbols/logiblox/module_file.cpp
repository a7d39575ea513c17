/*
 * Picks the names, attributes and pins out of a module file, and the last module's path out of
 * logiblox.ini. The loop in ReadModuleFile looks for keywords and hands its own LineReader to the
 * section readers, so each goes on where the other stopped. Lines that fit nothing are skipped,
 * and no input is reported as an error.
 */
#include "symbols/logiblox/module_file.h"

#include "platform/text.h"
#include "symbols/line_reader.h"

namespace pexin::symbols {
namespace {

constexpr std::string_view kPinsKeyword = "pins";
constexpr size_t kMaxName = 127;
constexpr size_t kMaxIniLine = 499;

// A blank line counts as indented because of its line feed, so it does not end the pin section.
bool IsIndented(std::string_view line) { return line.find_first_of(" \t\n\r\v\f") == 0; }

std::string WithSquareBrackets(std::string_view name) {
  std::string result(name);
  for (char& c : result) {
    if (c == '(' || c == '<') c = '[';
    if (c == ')' || c == '>') c = ']';
  }
  return result;
}

// Only the pin section ends this one; other lines at the margin are passed over.
void ReadModuleAttributes(LineReader& lines, PropertyList& attributes) {
  while (const auto line = lines.Next()) {
    if (!IsIndented(*line)) {
      if (line->substr(0, line->find_first_of("\n\r")) == kPinsKeyword) return;
      continue;
    }
    const auto tokens = platform::Tokens(*line, " =\t\n");
    if (!tokens.empty() && tokens[0] == kPinsKeyword) return;
    // The empty pin makes this an attribute of the symbol itself; a name without a value is
    // dropped.
    if (tokens.size() > 1) attributes.push_back(MakeProperty("", tokens[0], tokens[1]));
  }
}

// The line at the margin that ends the section is not looked at.
void ReadModulePins(LineReader& lines, std::vector<std::string>& pins) {
  for (auto line = lines.Next(); line && IsIndented(*line); line = lines.Next()) {
    const auto tokens = platform::Tokens(*line, " \t\n");
    if (!tokens.empty()) pins.push_back(WithSquareBrackets(tokens[0]));
  }
}

}  // namespace

ModuleFile ReadModuleFile(std::string_view contents) {
  ModuleFile module;
  LineReader lines(contents);
  while (const auto line = lines.Next()) {
    const auto tokens = platform::Tokens(*line, " ,\t\n\r");
    if (tokens.empty()) continue;
    if (tokens[0] == "attributes") {
      // Returns just after the "pins" line or at the end of the text, so the pins can be read at
      // once. At the end of the text, that next call finds no line and adds nothing.
      ReadModuleAttributes(lines, module.attributes);
      ReadModulePins(lines, module.pins);
    } else if (tokens[0] == kPinsKeyword) {
      ReadModulePins(lines, module.pins);
    } else if (tokens.size() > 1 && platform::EqualsNoCase(tokens[0], "symbol")) {
      module.symbol_name = tokens[1].substr(0, kMaxName);
    } else if (tokens.size() > 1 && platform::EqualsNoCase(tokens[0], "symboltemplate")) {
      module.template_name = tokens[1].substr(0, kMaxName);
    }
  }
  return module;
}

std::optional<std::string> ReadPreviousModule(std::string_view contents) {
  LineReader lines(contents, kMaxIniLine);
  while (const auto line = lines.Next()) {
    const auto tokens = platform::Tokens(*line, " \t\n=");
    if (tokens.size() > 1 && platform::EqualsNoCase(tokens[0], "PreviousModule"))
      return std::string(tokens[1]);
  }
  return std::nullopt;
}

}  // namespace pexin::symbols
