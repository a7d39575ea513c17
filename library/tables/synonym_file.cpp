/*
 * Opens a library's synonym file and finds, adds and deletes its records by name or by object key.
 * Open must succeed before the other calls, which work on the file it leaves open. Names pass
 * through SynonymKey both when stored and when looked up, so the two spellings agree. For writing,
 * the library's write lock is taken before the file is touched, and the object keeps it.
 */
#include "library/tables/synonym_file.h"

#include <algorithm>

#include "library/core/dos_file.h"
#include "library/core/lib_files.h"
#include "library/core/library_list.h"
#include "library/tables/table.h"
#include "platform/text.h"

namespace pexin::library {
namespace {

constexpr int kNameKey = 0;
constexpr int kObjectKey = 1;

}  // namespace

std::string SynonymKey(std::string_view name) { return platform::ToUpper(name.substr(0, kLmNameSize)); }

LM_LIBSYN_RECORD MakeSynonym(std::string_view name, int32_t key) {
  LM_LIBSYN_RECORD record{.key = key};
  const std::string stored = SynonymKey(name);
  // The rest of the field stays zero, but a name that fills the whole field has no terminating
  // zero.
  std::copy(stored.begin(), stored.end(), record.name);
  return record;
}

Status SynonymFile::Open(int16_t library_id, Use use) {
  Lib_Descr* library = Get_Lib_Descr(library_id);
  if (!library) return Status::LibraryNotFound;
  if (use != Use::kRead) LM_TRY(WriteLock::Take(library, lock_));
  const std::string path = Lib_File_Path(*library, LibFile::kSyn, Lib_Layout_Test(*library));
  if (use == Use::kAdd) {
    // The open reports any other failure.
    if (CreateSynonymFile(path) == Status::NoRights) return Status::NoRights;
  } else if (!File_Exists(path)) {
    return Lm_Error(Status::FileMissing, path);
  }
  return Open_Btrv_File(file_, *library, LibFile::kSyn,
                        use == Use::kRead ? records::Mode::kReadOnly : records::Mode::kNormal);
}

Status SynonymFile::Find(std::string_view synonym, std::optional<LM_LIBSYN_RECORD>& record) {
  LM_LIBSYN_RECORD stored{};
  bool found = false;
  LM_TRY(FindRecord(file_, kNameKey, platform::AsBytes(SynonymKey(synonym)), stored, found));
  record = found ? std::optional(stored) : std::nullopt;
  return Status::Ok;
}

Status SynonymFile::Read_Key_Synonyms(int32_t key, std::vector<LM_LIBSYN_RECORD>& records) {
  return WalkEqual(file_, kObjectKey, BytesOf(key), AppendTo(records));
}

Status SynonymFile::Add(const LM_LIBSYN_RECORD& record, int32_t& owner) {
  std::optional<LM_LIBSYN_RECORD> stored;
  LM_TRY(Find(record.name, stored));
  // If the name is stored for key 7 and is now added for key 9, `owner` becomes 7, nothing is
  // written and the answer is Ok. The caller must compare the keys to see the clash.
  owner = stored.value_or(record).key;
  return stored ? Status::Ok : Btrv_Insert_New(file_, BytesOf(record));
}

// A name that is not stored answers Ok.
Status SynonymFile::DeleteName(std::string_view synonym) {
  return DeleteEqual(file_, kNameKey, platform::AsBytes(SynonymKey(synonym)));
}

Status SynonymFile::DeleteKey(int32_t key) { return DeleteEqual(file_, kObjectKey, BytesOf(key)); }

}  // namespace pexin::library
