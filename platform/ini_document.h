// The contents of an ini file.
//
// Section and key names are compared without case and may be empty; of two equal names the first counts.
// Blanks around names and values, and one pair of quotes around a value, are not part of them. Order,
// comments and foreign lines survive every change.
#pragma once

#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pexin::platform {

struct IniEntry {
  std::string key;
  std::string value;

  bool operator==(const IniEntry&) const = default;
};

// The key under which `name` is stored and read back: without the blanks around it, and with `replacement`
// (which must be storable itself) for each character that a key cannot hold in its place, namely '=', a line
// break or NUL anywhere, and '[' or ';' first.
std::string StorableKey(std::string_view name, char replacement = '_');

class IniDocument {
 public:
  explicit IniDocument(std::string_view text = {});
  IniDocument(const IniDocument&) = delete;
  IniDocument& operator=(const IniDocument&) = delete;

  // An empty value differs from a missing key. The view lasts until the next change.
  std::optional<std::string_view> Get(std::string_view section, std::string_view key) const;
  // In file order.
  std::vector<IniEntry> Entries(std::string_view section) const;
  std::vector<std::string> Sections() const;
  bool HasSection(std::string_view section) const;

  // Refuses what would not read back as this one key: a line break or NUL anywhere, ']' in the section, '='
  // in the key, or a key that begins with '[' or ';'.
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  // Whether Set() has refused anything: one check for a writer of many keys.
  bool has_refused() const { return has_refused_; }
  void Remove(std::string_view section, std::string_view key);
  void RemoveSection(std::string_view section);

  std::string ToText() const;

 private:
  struct Line {
    std::string text;
    std::optional<IniEntry> entry;
  };
  struct Section {
    std::optional<std::string> name;  // none for the lines above the first heading
    std::list<Line> lines;            // the heading first
    std::unordered_map<std::string, Line*> by_key;
  };

  Section* Find(std::string_view section) const;
  Section& AddSection(std::string_view name, std::string_view heading);

  std::list<Section> sections_;
  std::unordered_map<std::string, Section*> by_name_;
  std::string_view line_end_ = "\r\n";
  bool has_refused_ = false;
};

}  // namespace pexin::platform
