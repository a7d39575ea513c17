// Adding and deleting a library's synonyms, and putting them into use.

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "library/core/dos_file.h"
#include "library/core/lib_files.h"
#include "library/core/library_list.h"
#include "library/formats/load_files.h"
#include "library/objects/component_list.h"
#include "library/objects/edge.h"
#include "library/tables/synonym_file.h"
#include "library/tables/table.h"
#include "library/upkeep/object_access.h"
#include "library/upkeep/part_copier.h"
#include "platform/text.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

using platform::FieldText;
using platform::TextOf;
using Use = SynonymFile::Use;

// A synonym is named as any object, so one longer than a name is refused before anything is written.
Status AddFirstSynonym(int16_t library_id, const LM_LIBSYN_RECORD& record) {
  LM_TRY(RefuseLongName(FieldText(record.name)));
  SynonymFile synonyms;
  LM_TRY(synonyms.Open(library_id, Use::kAdd));
  std::vector<LM_LIBSYN_RECORD> stored;
  LM_TRY(synonyms.Read_Key_Synonyms(record.key, stored));
  if (!stored.empty()) return Status::Ok;
  return Btrv_Insert(synonyms.file(), BytesOf(MakeSynonym(FieldText(record.name), record.key)));
}

Status PutSynonym(int16_t library_id, std::string_view name, int32_t key) {
  Trace_Print("LM_Put_LibSynonym - %d", library_id);
  LM_TRY(RefuseLongName(name));
  SynonymFile synonyms;
  LM_TRY(synonyms.Open(library_id, Use::kAdd));
  int32_t owner = 0;
  return synonyms.Add(MakeSynonym(name, key), owner);
}

// Stops at a synonym of another object, and tells which, or at a name longer than any object's.
Status StoreEntries(Lib_Descr& library, const SynonymLoadFile& entries,
                    std::optional<std::string_view>& clash, bool& too_long) {
  SynonymFile synonyms;
  LM_TRY(synonyms.Open(library.id, Use::kAdd));
  RecordFile dir;
  LM_TRY(Open_Btrv_File(dir, library, LibFile::kDir, records::Mode::kReadOnly));
  Transaction view;
  LM_TRY(view.Begin(dir));
  return InOneCommit(synonyms.file(), [&] {
    for (const auto& [synonym, name] : entries) {
      too_long = synonym.size() >= kLmNameSize || name.size() >= kLmNameSize;
      if (too_long) break;
      LM_DIR_RECORD object;
      const Status status = Get_Dir_By_Name(dir, name, object);
      if (status == Status::KeyNotFound) continue;
      LM_TRY(status);
      int32_t owner = 0;
      LM_TRY(synonyms.Add(MakeSynonym(synonym, object.key), owner));
      if (owner == object.key) continue;
      clash = synonym;
      break;
    }
    return Status::Ok;
  });
}

Status LoadSynonyms(int16_t library_id, std::string_view path) {
  Trace_Print("LM_Put_LibSynonyms - %d, '%s'", library_id, path);
  Lib_Descr* library = Get_Lib_Descr(library_id);
  if (!library) return Status::LibraryNotFound;
  Bytes file;
  LM_TRY(ReadLoadFile(path, file));
  std::optional<std::string_view> clash;
  bool too_long = false;
  LM_TRY(StoreEntries(*library, DecodeSynonymLoadFile(file), clash, too_long));
  // Such an entry ends the load as a clash does; the entries before it stay.
  if (too_long) return Lm_Error(Status::BadParameter);
  if (clash) Tell_Object_Exists(SynonymKey(*clash));
  return Status::Ok;
}

Status DeleteSynonymsOf(int16_t library_id, int32_t key) {
  SynonymFile synonyms;
  LM_TRY(synonyms.Open(library_id, Use::kDelete));
  return synonyms.DeleteKey(key);
}

Status DeleteSynonym(int16_t library_id, std::string_view synonym) {
  Trace_Print("Delete_LibSynonym - %d", library_id);
  LM_TRY(RefuseLongName(synonym));
  SynonymFile synonyms;
  LM_TRY(synonyms.Open(library_id, Use::kDelete));
  return synonyms.DeleteName(synonym);
}

// These calls change the directory of a read-shared library too, whose object list is then read from its
// component list.
Status FollowInComponentList(const SoleObject& object, int16_t library_id) {
  if (object.descr().access != kLmReadShared) return Status::Ok;
  return UpdateComponentList(object.descr().path, library_id);
}

Status PutIntoUse(int16_t library_id, int32_t key, const char* synonym) {
  LM_TRY(RequireName(synonym));
  LM_TRY(RefuseLongName(synonym));
  SoleObject object;
  LM_TRY(object.Take(library_id, key, WriteCheck::kNone));
  const Status status = RequireFreeName(object.dir(), synonym, Status::ObjectExists);
  const bool added = status != Status::ObjectExists;
  if (added) {
    LM_TRY(status);
    object.record.name = object.record.second_name = Upper_Name(synonym);
    LM_TRY(Insert_Dir_Record(library_id, object.dir(), object.record));
  }
  LM_TRY(PutSynonym(library_id, synonym, key));
  return added ? FollowInComponentList(object, library_id) : Status::Ok;
}

// Whether the record points at every part of the object. The numbers that either was given since, such as
// an attribute or a package, do not matter; a part that either was given since does, for that part may be
// the only copy of someone's data.
bool SharesAllParts(const LM_DIR_RECORD& other, const LM_DIR_RECORD& object) {
  return std::ranges::all_of(kParts, [&](const Part& part) { return other.*part.ref == object.*part.ref; }) &&
         other.model_reference == object.model_reference &&
         other.block_trailer_length == object.block_trailer_length &&
         other.contour_second_length == object.contour_second_length;
}

// The directory records that were made by putting the object's synonyms into use. Other names that share
// all of its parts, such as those stored with it in one call or its equivalents, are no synonyms of it.
Status FindSynonymsInUse(SoleObject& object, std::vector<int32_t>& keys) {
  Lib_Descr& library = object.descr();
  // Without a synonym file the object has no synonyms.
  if (!File_Exists(Lib_File_Path(library, LibFile::kSyn, Lib_Layout_Test(library)))) return Status::Ok;
  std::set<std::string> names;
  {
    SynonymFile synonyms;
    LM_TRY(synonyms.Open(library.id, Use::kRead));
    std::vector<LM_LIBSYN_RECORD> records;
    LM_TRY(synonyms.Read_Key_Synonyms(object.record.key, records));
    // A synonym in use is named as any object, within 24 characters.
    for (const LM_LIBSYN_RECORD& record : records) names.insert(Upper_Name(FieldText(record.name)));
  }
  std::vector<LM_DIR_RECORD> sharers;
  LM_TRY(ReadModelSharers(object.dir(), object.record, sharers));
  for (const LM_DIR_RECORD& sharer : sharers) {
    if (sharer.key != object.record.key && names.contains(sharer.name) &&
        SharesAllParts(sharer, object.record)) {
      keys.push_back(sharer.key);
    }
  }
  return Status::Ok;
}

Status TakeOutOfUse(int16_t library_id, int32_t key) {
  SoleObject object;
  LM_TRY(object.Take(library_id, key, WriteCheck::kNone));
  std::vector<int32_t> keys;
  const Status deleted = InOneCommit(object.dir(), [&] {
    LM_TRY(FindSynonymsInUse(object, keys));
    for (const int32_t synonym : keys) {
      LM_DIR_RECORD record;
      LM_TRY(Get_Dir_By_Key(object.dir(), synonym, record));
      LM_TRY(Btrv_Delete(object.dir()));
    }
    return Status::Ok;
  });
  LM_TRY(deleted);
  return keys.empty() ? Status::Ok : FollowInComponentList(object, library_id);
}

}  // namespace

extern "C" {

LM_STATUS LM_ADD_LIBENTITY(int16_t library_id, const LM_LIBSYN_RECORD* record) {
  return Export([&] { return record ? AddFirstSynonym(library_id, *record) : Status::BadParameter; });
}

LM_STATUS LM_PUT_LIBSYNONYM(int16_t library_id, const LM_LIBSYN_RECORD* record) {
  return Export([&] {
    return record ? PutSynonym(library_id, FieldText(record->name), record->key) : Status::BadParameter;
  });
}

LM_STATUS LM_PUT_LIBSYNONYMS(int16_t library_id, const char* path) {
  return Export([&] { return LoadSynonyms(library_id, TextOf(path)); });
}

LM_STATUS LM_DELETE_LIBENTITY(int16_t library_id, const int32_t* key) {
  return Export([&] { return key ? DeleteSynonymsOf(library_id, *key) : Status::BadParameter; });
}

LM_STATUS LM_DELETE_LIBSYNONYM(int16_t library_id, const char* synonym) {
  return Export([&] { return synonym ? DeleteSynonym(library_id, synonym) : Status::BadParameter; });
}

LM_STATUS LM_SYNONYM_IN_USE(int16_t library_id, int32_t key, const char* synonym) {
  return Export([&] { return PutIntoUse(library_id, key, synonym); });
}

LM_STATUS LM_DELETE_SYNONYMS_IN_USE(int16_t library_id, int32_t key) {
  return Export([&] { return TakeOutOfUse(library_id, key); });
}

}  // extern "C"

}  // namespace pexin::library
