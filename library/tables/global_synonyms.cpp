// The installation's entities and their synonyms. Names are compared exactly as they are stored.

#include <optional>
#include <string>

#include "library/formats/load_files.h"
#include "library/objects/edge.h"
#include "library/tables/table.h"
#include "platform/path.h"
#include "platform/scope_exit.h"
#include "platform/text.h"
#include "shared/library.h"
#include "shared/pxnutil.h"

namespace pexin::library {
namespace {

using platform::FieldText;
using platform::TextOf;
using records::Mode;

constexpr std::string_view kTable = "LIBDIR\\SYNONYMS.DAT";
constexpr int kSynonymKey = 0;
constexpr int kEntityKey = 1;

records::Layout LM_SYNONYMS_DAT() {
  const records::Segment synonym{offsetof(LM_SYNONYM_RECORD, synonym), kLmNameSize};
  const records::Segment entity{offsetof(LM_SYNONYM_RECORD, entity), kLmNameSize};
  return {.record_length = sizeof(LM_SYNONYM_RECORD),
          .keys = {{.segments = {synonym}, .modifiable = true},
                   {.segments = {entity}, .duplicates = true, .modifiable = true}}};
}

ByteSpan NameKey(std::string_view name) { return platform::AsBytes(name.substr(0, kLmNameSize - 1)); }

// A record holds at most 24 characters and a zero, so a longer name is refused rather than cut to another.
bool FitsRecord(std::string_view name) { return name.size() < kLmNameSize; }

// A lookup compares the whole field, so a name too long for it is not found under a shorter one.
ByteSpan FieldKey(std::string_view name) { return platform::AsBytes(name.substr(0, kLmNameSize)); }

LM_SYNONYM_RECORD MakeRecord(std::string_view synonym, std::string_view entity) {
  LM_SYNONYM_RECORD record{};
  PutName(synonym, record.synonym);
  PutName(entity, record.entity);
  return record;
}

// To whom a record's synonym belongs in the table.
enum class Owner { kNobody, kItsEntity, kOtherEntity };

Status FindOwner(RecordFile& table, const LM_SYNONYM_RECORD& record, Owner& owner) {
  LM_SYNONYM_RECORD stored{};
  bool found = false;
  LM_TRY(FindRecord(table, kSynonymKey, NameKey(record.synonym), stored, found));
  const bool same = FieldText(stored.entity) == FieldText(record.entity);
  owner = !found ? Owner::kNobody : same ? Owner::kItsEntity : Owner::kOtherEntity;
  return Status::Ok;
}

Status AddEntity(RecordFile& table, const LM_SYNONYM_RECORD& record, Owner owner) {
  if (owner != Owner::kNobody) {
    Tell_Object_Exists(record.synonym);
    return Status::SynonymExists;
  }
  LM_SYNONYM_RECORD stored{};
  bool entity_exists = false;
  LM_TRY(FindRecord(table, kEntityKey, NameKey(record.entity), stored, entity_exists));
  if (!entity_exists) return Btrv_Insert(table, BytesOf(record));
  Tell_Object_Exists(record.synonym);
  return Status::Ok;
}

Status PutSynonym(RecordFile& table, const LM_SYNONYM_RECORD& record, Owner owner) {
  if (owner == Owner::kNobody) return Btrv_Insert_New(table, BytesOf(record));
  if (owner == Owner::kOtherEntity) Tell_Object_Exists(record.synonym);
  return Status::SynonymExists;
}

Status DeleteSynonym(RecordFile& table, const LM_SYNONYM_RECORD&, Owner owner) {
  return owner == Owner::kItsEntity ? Btrv_Delete(table) : Status::Ok;
}

// The cursor is on the stored synonym, when there is one.
using PairOperation = Status (*)(RecordFile& table, const LM_SYNONYM_RECORD& record, Owner owner);

Status WithPair(const LM_SYNONYM_PAIR* pair, PairOperation operation) {
  if (!pair) return Status::BadParameter;
  const std::string_view synonym = FieldText(pair->synonym);
  const std::string_view entity = FieldText(pair->entity);
  if (!FitsRecord(synonym) || !FitsRecord(entity)) return Lm_Error(Status::BadParameter);
  RecordFile table;
  LM_TRY(OpenGlobalTable(table, kTable, Mode::kNormal));
  const LM_SYNONYM_RECORD record = MakeRecord(synonym, entity);
  Owner owner = Owner::kNobody;
  LM_TRY(FindOwner(table, record, owner));
  return operation(table, record, owner);
}

Status LoadSynonyms(std::string_view path) {
  Trace_Print("LM_Put_Synonyms - '%s'", path);
  Bytes file;
  LM_TRY(ReadLoadFile(path, file));
  RecordFile table;
  LM_TRY(OpenGlobalTable(table, kTable, Mode::kNormal));
  Owner owner = Owner::kNobody;
  bool too_long = false;
  const Status status = InOneCommit(table, [&] {
    for (const auto& [synonym, entity] : DecodeSynonymLoadFile(file)) {
      // Like a clash, such an entry ends the load and keeps the entries before it.
      too_long = !FitsRecord(synonym) || !FitsRecord(entity);
      if (too_long) break;
      const LM_SYNONYM_RECORD record = MakeRecord(synonym, entity);
      LM_TRY(FindOwner(table, record, owner));
      if (owner == Owner::kOtherEntity) break;
      if (owner == Owner::kNobody) LM_TRY(Btrv_Insert_New(table, BytesOf(record)));
    }
    return Status::Ok;
  });
  LM_TRY(status);
  if (too_long) return Lm_Error(Status::BadParameter);
  return owner == Owner::kOtherEntity ? Status::SynonymExists : Status::Ok;
}

Status DeleteEntity(std::string_view entity) {
  if (!FitsRecord(entity)) return Lm_Error(Status::BadParameter);
  RecordFile table;
  LM_TRY(OpenGlobalTable(table, kTable, Mode::kNormal));
  return DeleteEqual(table, kEntityKey, NameKey(entity));
}

Status SearchSynonym(std::string_view synonym, LM_SYNONYM_RECORD& record, int16_t& answer) {
  RecordFile table;
  LM_TRY(OpenGlobalTable(table, kTable, Mode::kReadOnly));
  bool found = false;
  LM_TRY(FindRecord(table, kSynonymKey, FieldKey(synonym), record, found));
  answer = found ? 1 : 0;
  return Status::Ok;
}

Status ListSynonyms(std::string_view entity, std::vector<LM_SYNONYM_RECORD>& synonyms) {
  RecordFile table;
  LM_TRY(OpenGlobalTable(table, kTable, Mode::kReadOnly));
  return WalkEqual(table, kEntityKey, FieldKey(entity), AppendTo(synonyms));
}

Status ListEntities(const char* pattern, std::vector<LM_ENTITY_ENTRY>& entities) {
  Trace_Print("LM_Get_All_Entities");
  RecordFile table;
  LM_TRY(OpenGlobalTable(table, kTable, Mode::kReadOnly));
  int16_t filter = 0;
  LM_TRY(static_cast<Status>(PXN_CREATE_FILTER(pattern, &filter)));
  const platform::ScopeExit release([filter] { PXN_RELEASE_FILTER(filter); });

  std::optional<std::string> previous;
  return WalkAll(table, kEntityKey, [&](ByteSpan bytes) {
    LM_SYNONYM_RECORD record{};
    LM_TRY(DecodeRecord(bytes, record));
    LM_ENTITY_ENTRY entry{.reserved = record.reserved};
    PutName(FieldText(record.entity), entry.entity);
    if (previous != entry.entity && PXN_MATCH_FILTER(filter, entry.entity) == 1) entities.push_back(entry);
    previous = entry.entity;
    return Status::Ok;
  });
}

}  // namespace

extern "C" {

LM_STATUS LM_CREATE_SYN_FILE(const char* directory) {
  return Export([&] {
    if (!directory) return Status::BadParameter;
    return CreateGlobalTable(platform::WithBackslash(directory) + "synonyms.dat", LM_SYNONYMS_DAT(),
                             Status::Ok);
  });
}

LM_STATUS LM_ADD_ENTITY(const LM_SYNONYM_PAIR* pair) {
  return Export([&] { return WithPair(pair, AddEntity); });
}

LM_STATUS LM_PUT_SYNONYM(const LM_SYNONYM_PAIR* pair) {
  return Export([&] { return WithPair(pair, PutSynonym); });
}

LM_STATUS LM_DELETE_SYNONYM(const LM_SYNONYM_PAIR* pair) {
  return Export([&] { return WithPair(pair, DeleteSynonym); });
}

LM_STATUS LM_PUT_SYNONYMS(const char* path) {
  return Export([&] { return LoadSynonyms(TextOf(path)); });
}

LM_STATUS LM_DELETE_ENTITY(const char* entity) {
  return Export([&] { return entity ? DeleteEntity(entity) : Status::BadParameter; });
}

LM_STATUS LM_SEARCH_SYNONYM(const char* synonym, LM_SYNONYM_RECORD* record, int16_t* found) {
  return Export([&] {
    return record && found ? SearchSynonym(TextOf(synonym), *record, *found) : Status::BadParameter;
  });
}

LM_STATUS LM_GET_SYNONYMS(const char* entity, LM_SYNONYM_RECORD** records, int16_t* count) {
  return ExportArray(records, count, [&](auto& synonyms) { return ListSynonyms(TextOf(entity), synonyms); });
}

LM_STATUS LM_GET_ALL_ENTITIES(const char* pattern, LM_ENTITY_ENTRY** entities, int16_t* count) {
  return ExportArray(entities, count, [&](auto& entries) { return ListEntities(pattern, entries); });
}

}  // extern "C"

}  // namespace pexin::library
