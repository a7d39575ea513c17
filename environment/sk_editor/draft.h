// What the editor has been told about the sheet in its document, beyond the document's own tables.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "environment/sk_editor/sheet_file.h"
#include "shared/schematic_editor.h"

namespace pexin::editor {

class Draft {
 public:
  // `instance` has the names, and its symbol's size and pins as seen from the symbol's corner. Returns its
  // id.
  std::int16_t AddInstance(sheet::Instance instance);
  void SetAttributes(std::int16_t id, std::vector<std::string> attributes);

  // `net` is the index of a net record, `end` a port or a label end.
  void AddNamedEnd(std::size_t net, sheet::Connection end);
  void AddWireLabel(std::size_t net, sheet::NamedPoint label);

  // The sheet of that size, or nothing when the tables and what was announced do not fit together.
  std::optional<sheet::Sheet> Assemble(const SheetData& data, SheetFormat size) const;

 private:
  bool AddInstances(const SheetData& data, sheet::Sheet& sheet) const;
  bool AddNets(const SheetData& data, sheet::Sheet& sheet) const;
  std::optional<sheet::Connection> ConnectionOf(const SheetConnection& record, std::size_t net) const;

  std::vector<sheet::Instance> instances_;  // By id.
  // By net and position, since the tag in a connection record is too small to tell names apart.
  std::map<std::tuple<std::size_t, int, int>, sheet::Connection> named_ends_;
  std::multimap<std::size_t, sheet::NamedPoint> wire_labels_;
};

}  // namespace pexin::editor
