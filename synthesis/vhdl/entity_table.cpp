#include "synthesis/vhdl/entity_table.h"

#include <algorithm>

#include "platform/file.h"
#include "platform/format.h"
#include "platform/text.h"
#include "synthesis/core/error_file.h"
#include "synthesis/core/texts.h"
#include "synthesis/options/shared_options.h"
#include "synthesis/vhdl/entity_scanner.h"

namespace pexin::synthesis {
namespace {

constexpr size_t kMaxWordLength = 127;

// A longer word of a list file counts as several.
std::vector<std::string> WordsOf(std::string_view line) {
  std::vector<std::string> words;
  for (const std::string_view word : platform::Tokens(platform::FieldText(line))) {
    for (size_t start = 0; start < word.size(); start += kMaxWordLength) {
      words.emplace_back(word.substr(start, kMaxWordLength));
    }
  }
  return words;
}

enum class Duplicates { kAdd, kSkip };

// Scans a source and loads its list. False when there is a list, and it names no entity.
bool LoadEntityFile(EntityTable& table, const std::string& source, Duplicates duplicates) {
  ScanVhdlEntities(source);
  const std::string list_file = EntityListFile(source);
  const auto list = platform::ReadFileText(list_file);
  if (!list) return true;

  bool any = false;
  for (const std::string_view line : platform::Lines(*list)) {
    const std::vector<std::string> words = WordsOf(line);
    if (words.empty()) continue;
    any = true;
    if (table.IndexOf(words.front()) >= 0) {
      PostStatusToPcm(StatusCode::kWarning, platform::Format(text::kEntityExists, list_file, words.front()));
      if (duplicates == Duplicates::kSkip) continue;
    }
    table.Add({words.front(), source, {words.begin() + 1, words.end()}});
  }
  return any;
}

// The entity with its first architecture; without any, the stored one stays.
EntityChoice Take(const EntityRecord& record, const EntityChoice& stored) {
  return {record.name, record.architectures.empty() ? stored.architecture : record.architectures.front()};
}

EntityChoice WithKnownArchitecture(const EntityRecord& record, EntityChoice choice) {
  if (record.IndexOf(choice.architecture) < 0) choice.architecture = Take(record, choice).architecture;
  return choice;
}

}  // namespace

int EntityRecord::IndexOf(std::string_view architecture) const {
  const auto found = std::find_if(architectures.begin(), architectures.end(), [&](const std::string& other) {
    return platform::EqualsNoCase(other, architecture);
  });
  return found == architectures.end() ? -1 : static_cast<int>(found - architectures.begin());
}

int EntityTable::IndexOf(std::string_view entity) const {
  const auto found = first_of_name_.find(platform::ToLower(entity));
  return found == first_of_name_.end() ? -1 : found->second;
}

void EntityTable::Add(EntityRecord record) {
  first_of_name_.try_emplace(platform::ToLower(record.name), static_cast<int>(records_.size()));
  records_.push_back(std::move(record));
}

std::optional<std::string> EntityTable::FindEntitySource(const EntityChoice& choice) const {
  const int index = IndexOf(choice.entity);
  if (index < 0) return std::nullopt;
  const EntityRecord& record = records_[index];
  if (record.IndexOf(choice.architecture) < 0 || record.source_file.empty()) return std::nullopt;
  return record.source_file;
}

EntityChoice EntityTable::CompleteForOptions(EntityChoice choice) {
  if (choice.entity.empty()) {
    if (records_.empty()) return choice;
    choice.entity = records_.front().name;
  } else if (IndexOf(choice.entity) < 0) {
    EntityRecord record{.name = choice.entity};
    if (!choice.architecture.empty()) record.architectures = {choice.architecture};
    Add(std::move(record));
  }
  return WithKnownArchitecture(records_[IndexOf(choice.entity)], choice);
}

EntityTable LoadEntityLists(const ToolFileList& files) {
  EntityTable table;
  for (const std::string& source : files.sources) LoadEntityFile(table, source, Duplicates::kAdd);
  return table;
}

std::optional<EntityChoice> SelectEntity(EntityTable& table, const Design& design, std::string_view section,
                                         std::string_view error_file) {
  const EntityChoice stored{EntityOption(section).Read(design.option_file).text,
                            ArchitectureOption(section).Read(design.option_file).text};
  if (design.files.sources.empty()) return std::nullopt;
  for (const std::string& source : design.files.sources) {
    if (!LoadEntityFile(table, source, Duplicates::kSkip)) {
      ReportToolError(StatusCode::kWarning, platform::Format(text::kNoEntityInFile, source), source,
                      error_file);
    }
  }

  const auto report = [&](StatusCode code, std::string_view message) {
    ReportToolError(code, message, design.files.first_source(), error_file);
  };
  const std::vector<EntityRecord>& records = table.records();
  if (records.empty() && stored.entity.empty()) {
    report(StatusCode::kError, text::kNoEntitySelected);
    return std::nullopt;
  }
  if (records.empty()) report(StatusCode::kWarning, text::kMissingEntity);

  if (const int index = table.IndexOf(stored.entity); index >= 0)
    return WithKnownArchitecture(records[index], stored);
  if (records.size() == 1) return Take(records.front(), stored);
  if (const int index = table.IndexOf(design.name); index >= 0) return Take(records[index], stored);
  if (!stored.entity.empty()) return stored;
  report(StatusCode::kWarning, platform::Format(text::kEntityAssumed, records.front().name));
  return Take(records.front(), stored);
}

}  // namespace pexin::synthesis
