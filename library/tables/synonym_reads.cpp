// Looking up synonyms and synonym groups, in one library or in the project's.

#include <optional>
#include <vector>

#include "library/core/dos_file.h"
#include "library/core/lib_files.h"
#include "library/core/library_list.h"
#include "library/objects/edge.h"
#include "library/objects/lookup.h"
#include "library/tables/synonym_file.h"
#include "library/tables/table.h"
#include "library/upkeep/object_access.h"
#include "platform/text.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

using platform::TextOf;
using Group = std::vector<LM_LIBSYN_RECORD>;

constexpr std::string_view kSearchTrace = "Search_LibSynonym";

// `record` is written only when the synonym is there. Both outcomes answer Ok, so callers must
// look at `found`.
Status Search(int16_t library_id, std::string_view synonym, LM_LIBSYN_RECORD& record, int16_t& found) {
  Trace_Print(kSearchTrace);
  LM_TRY(RefuseLongName(synonym));
  SynonymFile synonyms;
  LM_TRY(synonyms.Open(library_id, SynonymFile::Use::kRead));
  std::optional<LM_LIBSYN_RECORD> stored;
  LM_TRY(synonyms.Find(synonym, stored));
  if (stored) record = *stored;
  found = stored ? 1 : 0;
  return Status::Ok;
}

// The group of the object with that name and key, or else the one in which the name is a synonym. Key 0 is no
// object.
Status ReadGroup(int16_t library_id, RecordFile& dir, std::string name, int32_t key, Group& group) {
  SynonymFile synonyms;
  LM_TRY(synonyms.Open(library_id, SynonymFile::Use::kRead));
  if (key != 0) LM_TRY(synonyms.Read_Key_Synonyms(key, group));
  // An object without synonyms comes here too, so its name may still lead to another object's
  // group.
  if (group.empty()) {
    Trace_Print(kSearchTrace);
    std::optional<LM_LIBSYN_RECORD> synonym;
    LM_TRY(synonyms.Find(name, synonym));
    // The group stays empty, which is how GroupInProject knows to go on to the next library.
    if (!synonym) return Status::Ok;
    key = synonym->key;
    LM_TRY(synonyms.Read_Key_Synonyms(key, group));
    // The group now belongs to the synonym's owner, so the name that closes it must come from the
    // owner's directory record; a failure to read that ends the call.
    LM_DIR_RECORD object;
    LM_TRY(Get_Dir_By_Key(dir, key, object));
    name = object.name;
  }
  // The object's own name goes last. If key 12 is VALVE with the synonyms V1 and V2, then asking
  // for VALVE, or for V1 when no object has that name, gives V1, V2 and VALVE, all with key 12.
  PutName(name, group.emplace_back(LM_LIBSYN_RECORD{.key = key}).name);
  return Status::Ok;
}

// Hosts are told of a file that had to be made.
Status MakeMissingFile(const Lib_Descr& library) {
  const std::string path = Lib_File_Path(library, LibFile::kSyn);
  if (File_Exists(path)) return Status::Ok;
  // Only missing rights stop the caller. After another outcome the message goes out and Ok is
  // answered, and the open in ReadGroup reports a file that is still missing.
  if (CreateSynonymFile(path) == Status::NoRights) return Status::NoRights;
  Lm_Error(Status::BadFileSize, path);
  return Status::Ok;
}

Status GroupOfKey(int16_t library_id, int32_t key, Group& group) {
  Trace_Print("Get_LibSynonyms");
  const Lib_Descr* library = Get_Lib_Descr(library_id);
  if (!library) return Status::LibraryNotFound;
  RecordFile dir;
  LM_TRY(OpenSoleDirectory(library_id, dir));
  // Comes after the directory is opened, so no synonym file is made for a library whose directory
  // cannot be, and before ReadGroup, whose open fails on a missing file.
  LM_TRY(MakeMissingFile(*library));
  LM_DIR_RECORD object;
  LM_TRY(Get_Dir_By_Key(dir, key, object));
  return ReadGroup(library_id, dir, object.name, key, group);
}

// An object's own name ends its group in the caller's spelling.
Status GroupOfName(int16_t library_id, std::string_view name, Group& group) {
  LM_TRY(RefuseLongName(name));
  RecordFile dir;
  LM_TRY(OpenSoleDirectory(library_id, dir));
  LM_DIR_RECORD object;
  const Status status = Get_Dir_By_Name(dir, name, object);
  // A name that is not in the directory may still be a synonym, so ReadGroup gets it as well;
  // other failures end here.
  if (status != Status::KeyNotFound) LM_TRY(status);
  return ReadGroup(library_id, dir, std::string(name), object.key, group);
}

// The search answers EndOfFile in the library where it has found something.
Status SearchProject(const std::function<Status(int16_t library_id)>& search) {
  const Status status = ForEachProjectLibrary(LibraryDemand::kListedAndComplete, search);
  // A project without a library group counts as one in which nothing is found: Ok, with the
  // callers' results still empty.
  return status == Status::NoLibraryGroup ? Status::Ok : status;
}

Status SearchInProject(std::string_view synonym, LM_PROJSYN_RECORD& record, int16_t& found) {
  LM_TRY(RefuseLongName(synonym));
  // Set here because the search below may run for no library at all.
  found = 0;
  return SearchProject([&](int16_t library_id) {
    LM_TRY(Search(library_id, synonym, record.synonym, found));
    if (found == 0) return Status::Ok;
    record.library_id = library_id;
    return Status::EndOfFile;
  });
}

Status GroupInProject(std::string_view name, Group& group, int16_t* found_in) {
  LM_TRY(RefuseLongName(name));
  return SearchProject([&](int16_t library_id) {
    // A library without a match leaves the group empty, so the records of two libraries never mix
    // in one group.
    LM_TRY(GroupOfName(library_id, name, group));
    if (group.empty()) return Status::Ok;
    Give(found_in, library_id);
    return Status::EndOfFile;
  });
}

}  // namespace

extern "C" {

LM_STATUS LM_SEARCH_LIBSYNONYM(int16_t library_id, const char* synonym, LM_LIBSYN_RECORD* record,
                               int16_t* found) {
  return Export([&] {
    return record && found ? Search(library_id, TextOf(synonym), *record, *found) : Status::BadParameter;
  });
}

LM_STATUS LM_SEARCH_PROJSYNONYM(const char* synonym, LM_PROJSYN_RECORD* record, int16_t* found) {
  return Export([&] {
    return record && found ? SearchInProject(TextOf(synonym), *record, *found) : Status::BadParameter;
  });
}

LM_STATUS LM_GET_LIBSYNONYMS(int16_t library_id, int32_t key, LM_LIBSYN_RECORD** group, int16_t* count) {
  return ExportArray(group, count, [&](Group& names) { return GroupOfKey(library_id, key, names); });
}

LM_STATUS LM_GET_LIBSYNONYMS_N(int16_t library_id, const char* name, LM_LIBSYN_RECORD** group,
                               int16_t* count) {
  return ExportArray(group, count,
                     [&](Group& names) { return GroupOfName(library_id, TextOf(name), names); });
}

// `library_id` is left as it was when no library has the name, so callers must look at the count
// before they read it.
LM_STATUS LM_GET_PROJSYNONYMS_N(const char* name, LM_LIBSYN_RECORD** group, int16_t* count,
                                int16_t* library_id) {
  return ExportArray(group, count,
                     [&](Group& names) { return GroupInProject(TextOf(name), names, library_id); });
}

}  // extern "C"

}  // namespace pexin::library
