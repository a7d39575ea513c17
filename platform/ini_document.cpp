#include "platform/ini_document.h"

#include <iterator>

#include "platform/text.h"

namespace pexin::platform {
namespace {

constexpr std::string_view kLineBreaks("\r\n\0", 3);

bool HoldsAny(std::string_view text, std::string_view characters) {
  return text.find_first_of(characters) != std::string_view::npos;
}

std::string LookupName(std::string_view name) { return ToLower(Trim(name)); }

bool IsQuoted(std::string_view value) {
  return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
         value.back() == value.front();
}

std::optional<std::string_view> ParseHeading(std::string_view line) {
  line = Trim(line);
  if (!line.starts_with('[')) return std::nullopt;
  return line.substr(0, line.find(']')).substr(1);
}

bool IsComment(std::string_view line) { return TrimLeft(line).starts_with(';'); }

std::optional<IniEntry> ParseEntry(std::string_view line) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos || IsComment(line)) return std::nullopt;
  std::string_view value = Trim(line.substr(equals + 1));
  if (IsQuoted(value)) value = value.substr(1, value.size() - 2);
  return IniEntry{std::string(Trim(line.substr(0, equals))), std::string(value)};
}

bool CannotStart(char c) { return c == '[' || c == ';'; }

bool IsStorable(std::string_view section, std::string_view key, std::string_view value) {
  if (HoldsAny(section, kLineBreaks) || HoldsAny(key, kLineBreaks) || HoldsAny(value, kLineBreaks))
    return false;
  key = Trim(key);
  return !HoldsAny(section, "]") && !HoldsAny(key, "=") && (key.empty() || !CannotStart(key.front()));
}

// A value that has quotes of its own gets a second pair, since reading takes one away.
std::string EntryText(std::string_view key, std::string_view value) {
  const std::string_view quote = IsQuoted(Trim(value)) ? "\"" : "";
  return std::string(key).append("=").append(quote).append(value).append(quote);
}

}  // namespace

std::string StorableKey(std::string_view name, char replacement) {
  std::string key(Trim(name));
  for (char& c : key) {
    if (c == '=' || kLineBreaks.find(c) != std::string_view::npos) c = replacement;
  }
  if (!key.empty() && CannotStart(key.front())) key.front() = replacement;
  return key;
}

IniDocument::IniDocument(std::string_view text) {
  if (HoldsAny(text, "\n") && text.find("\r\n") == std::string_view::npos) line_end_ = "\n";
  Section* section = &sections_.emplace_back();
  for (const std::string_view line : Lines(text)) {
    if (const std::optional<std::string_view> name = ParseHeading(line)) {
      section = &AddSection(*name, line);
      continue;
    }
    Line& added = section->lines.emplace_back(Line{std::string(line), ParseEntry(line)});
    if (added.entry) section->by_key.emplace(LookupName(added.entry->key), &added);
  }
}

std::optional<std::string_view> IniDocument::Get(std::string_view section, std::string_view key) const {
  const Section* found = Find(section);
  if (!found) return std::nullopt;
  const auto line = found->by_key.find(LookupName(key));
  if (line == found->by_key.end()) return std::nullopt;
  return line->second->entry->value;
}

std::vector<IniEntry> IniDocument::Entries(std::string_view section) const {
  std::vector<IniEntry> entries;
  if (const Section* found = Find(section)) {
    for (const Line& line : found->lines) {
      if (line.entry && found->by_key.at(LookupName(line.entry->key)) == &line)
        entries.push_back(*line.entry);
    }
  }
  return entries;
}

std::vector<std::string> IniDocument::Sections() const {
  std::vector<std::string> names;
  for (const Section& section : sections_) {
    if (section.name && Find(*section.name) == &section) names.push_back(*section.name);
  }
  return names;
}

bool IniDocument::HasSection(std::string_view section) const { return Find(section) != nullptr; }

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (!IsStorable(section, key, value)) {
    has_refused_ = true;
    return false;
  }
  section = Trim(section);
  key = Trim(key);

  Section* found = Find(section);
  if (!found) found = &AddSection(section, std::string("[").append(section).append("]"));
  Line*& line = found->by_key[LookupName(key)];
  if (!line) {
    // After the last key: blank lines and comments below it belong to what follows.
    auto position = found->lines.end();
    while (position != std::next(found->lines.begin()) && !std::prev(position)->entry) --position;
    line = &*found->lines.insert(position, Line{.entry = IniEntry{.key = std::string(key)}});
  }
  line->text = EntryText(line->entry->key, value);
  line->entry = ParseEntry(line->text);
  return true;
}

void IniDocument::Remove(std::string_view section, std::string_view key) {
  Section* found = Find(section);
  if (!found || found->by_key.erase(LookupName(key)) == 0) return;
  key = Trim(key);
  found->lines.remove_if([&](const Line& line) { return line.entry && EqualsNoCase(line.entry->key, key); });
}

void IniDocument::RemoveSection(std::string_view section) {
  if (by_name_.erase(LookupName(section)) == 0) return;
  section = Trim(section);
  for (auto other = std::next(sections_.begin()); other != sections_.end();) {
    if (!EqualsNoCase(other->name.value(), section)) {
      ++other;
      continue;
    }
    // The comments just above the next heading are that section's, and stay.
    auto kept = other->lines.end();
    while (&*other != &sections_.back() && IsComment(std::prev(kept)->text)) --kept;
    std::list<Line>& above = std::prev(other)->lines;
    above.splice(above.end(), other->lines, kept, other->lines.end());
    other = sections_.erase(other);
  }
}

std::string IniDocument::ToText() const {
  std::string text;
  for (const Section& section : sections_) {
    for (const Line& line : section.lines) text.append(line.text).append(line_end_);
  }
  return text;
}

IniDocument::Section* IniDocument::Find(std::string_view section) const {
  const auto found = by_name_.find(LookupName(section));
  return found == by_name_.end() ? nullptr : found->second;
}

IniDocument::Section& IniDocument::AddSection(std::string_view name, std::string_view heading) {
  Section& section = sections_.emplace_back();
  section.name = std::string(Trim(name));
  section.lines.push_back({.text = std::string(heading)});
  by_name_.emplace(LookupName(name), &section);
  return section;
}

}  // namespace pexin::platform
