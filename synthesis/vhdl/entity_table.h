// The entities of a design's VHDL sources, and the choice of the top one. Names are compared without case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "synthesis/core/design.h"

namespace pexin::synthesis {

struct EntityRecord {
  std::string name;
  std::string source_file;  // Empty for an entity that only the options name.
  std::vector<std::string> architectures;

  // -1 when it has no such architecture.
  int IndexOf(std::string_view architecture) const;
};

struct EntityChoice {
  std::string entity;
  std::string architecture;

  bool operator==(const EntityChoice&) const = default;
};

// One table serves one run or one option sheet.
class EntityTable {
 public:
  const std::vector<EntityRecord>& records() const { return records_; }
  // The first record of that name, or -1.
  int IndexOf(std::string_view entity) const;
  void Add(EntityRecord record);

  // The source that declares the entity with that architecture.
  std::optional<std::string> FindEntitySource(const EntityChoice& choice) const;

  // Makes a stored choice one that a sheet can show. No entity becomes the first; an unknown one is added to
  // the table; an architecture that the entity lacks becomes its first.
  EntityChoice CompleteForOptions(EntityChoice choice);

 private:
  std::vector<EntityRecord> records_;
  std::unordered_map<std::string, int> first_of_name_;
};

// Scans the sources for an option sheet. An entity that occurs twice is listed twice, after a warning.
EntityTable LoadEntityLists(const ToolFileList& files);

// Scans the sources into `table`, and chooses the pair for a run from the keys of that option section. What
// it has to assume goes into the error list. Nothing when there is no entity.
std::optional<EntityChoice> SelectEntity(EntityTable& table, const Design& design, std::string_view section,
                                         std::string_view error_file);

}  // namespace pexin::synthesis
