#include "synthesis/vhdl/entity_scanner.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/file.h"
#include "platform/text.h"
#include "support/paths.h"
#include "synthesis/core/files.h"

namespace pexin::synthesis {
namespace {

class VhdlTokens {
 public:
  explicit VhdlTokens(std::string_view text) : rest_(text) {}

  // Empty at the end of the text.
  std::string_view Next() {
    follows_end_ = platform::EqualsNoCase(token_, "end");
    SkipSeparators();
    size_t length = 0;
    while (length < rest_.size() && !IsSeparator(rest_[length]) && !IsComment(length)) ++length;
    token_ = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return token_;
  }

  // Whether the latest token belongs to an "end" statement: "end entity;" declares nothing, but "end; entity"
  // does.
  bool follows_end() const { return follows_end_; }

 private:
  static bool IsSeparator(char c) { return c == ';' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  bool IsComment(size_t position) const { return rest_.substr(position).starts_with("--"); }

  void SkipSeparators() {
    while (!rest_.empty()) {
      if (IsComment(0)) {
        rest_.remove_prefix(std::min(rest_.find('\n'), rest_.size()));
      } else if (IsSeparator(rest_.front())) {
        if (rest_.front() == ';') follows_end_ = false;
        rest_.remove_prefix(1);
      } else {
        break;
      }
    }
  }

  std::string_view rest_;
  std::string_view token_;
  bool follows_end_ = false;
};

}  // namespace

std::string ListEntities(std::string_view vhdl) {
  std::vector<std::string> lines;
  std::unordered_map<std::string, size_t> first_line_of;

  VhdlTokens tokens(vhdl);
  for (std::string_view word = tokens.Next(); !word.empty(); word = tokens.Next()) {
    if (tokens.follows_end()) continue;
    if (platform::EqualsNoCase(word, "entity")) {
      const std::string_view entity = tokens.Next();
      if (entity.empty()) break;
      first_line_of.try_emplace(platform::ToLower(entity), lines.size());
      lines.emplace_back(entity);
    } else if (platform::EqualsNoCase(word, "architecture")) {
      const std::string_view architecture = tokens.Next();
      if (!platform::EqualsNoCase(tokens.Next(), "of")) continue;
      const std::string_view entity = tokens.Next();
      if (entity.empty()) break;
      const auto [first, is_new] = first_line_of.try_emplace(platform::ToLower(entity), lines.size());
      if (is_new) lines.emplace_back(entity);
      lines[first->second].append(" ").append(architecture);
    }
  }

  std::string list;
  for (const std::string& line : lines) list.append(line).push_back('\n');
  return list;
}

std::string EntityListFile(std::string_view source) { return support::ChangeExtension(source, "ENT"); }

void ScanVhdlEntities(std::string_view source) {
  const std::string list_file = EntityListFile(source);
  const auto vhdl = platform::ReadFileText(source);
  if (vhdl && !platform::SameFile(source, list_file)) WriteTextFile(list_file, ListEntities(*vhdl));
}

}  // namespace pexin::synthesis
