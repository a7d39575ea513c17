#include "library/objects/removal.h"

#include <optional>
#include <set>
#include <string>

#include "library/core/data_file.h"
#include "library/core/dos_file.h"
#include "library/core/lib_files.h"
#include "library/core/shared_sources.h"
#include "library/core/write_session.h"
#include "platform/text.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

// A part in one of the two data files, and how the records that share it are found.
struct CountedPart {
  PartRef LM_DIR_RECORD::*ref;
  LibFile file;
  DirKey key;
  int32_t (*key_value)(const LM_DIR_RECORD&);
  Status (*find_first)(RecordFile&, int32_t, LM_DIR_RECORD&);
};

constexpr CountedPart kCountedParts[] = {
    {&LM_DIR_RECORD::model, LibFile::kMod, DirKey::kModelReference,
     [](const LM_DIR_RECORD& record) { return record.model_reference; }, Get_Dir_By_Model_Ref},
    {&LM_DIR_RECORD::netlist, LibFile::kNet, DirKey::kNetlist,
     [](const LM_DIR_RECORD& record) { return record.netlist.position; }, Get_Dir_By_Netlist},
};

// The object itself may or may not be in the directory still. Reads two records at most.
Status HasOtherUser(RecordFile& dir, const LM_DIR_RECORD& object, const CountedPart& part, bool& shared) {
  LM_DIR_RECORD user;
  Status status = part.find_first(dir, part.key_value(object), user);
  if (status == Status::Ok && user.key == object.key) status = GetNextDir(dir, part.key, user);
  shared = status == Status::Ok && part.key_value(user) == part.key_value(object);
  return status == Status::KeyNotFound || status == Status::EndOfFile ? Status::Ok : status;
}

Status LowerCounters(lib_handle& lib, const LM_DIR_RECORD& object) {
  for (const CountedPart& part : kCountedParts) {
    const int32_t length = (object.*part.ref).length;
    if (length <= 0) continue;
    bool shared = false;
    LM_TRY(HasOtherUser(lib.dir(), object, part, shared));
    if (shared) continue;
    if (const Result<> lowered = Live_Counter_Add(lib.data(part.file), -length); !lowered) {
      return File_Error(lowered.error());
    }
  }
  return Status::Ok;
}

// The path of the object's source file, when it has one in the library's directory that no other object
// names, in this library or in another of that directory.
Status FindOwnSourceFile(lib_handle& lib, const LM_DIR_RECORD& object, std::optional<std::string>& path) {
  if (object.source_name.length == 0) return Status::Ok;
  RecordFile& map = lib.records(LibFile::kMap);
  std::string name;
  LM_TRY(ReadSourceName(map, object, name));
  if (!IsSourceName(*lib.descr, name)) return Status::Ok;

  bool shared = false;
  std::set<Position> seen;
  Transaction view;
  LM_TRY(view.Begin(lib.dir()));
  LM_TRY(WalkDirectoryAsStored(lib.dir(), [&](const LM_DIR_RECORD& other) {
    if (other.key == object.key || other.source_name.length == 0) return Status::Ok;
    if (!seen.insert(other.source_name.position).second) return Status::Ok;
    // A name that cannot be read may be the same.
    std::string other_name;
    shared = ReadSourceName(map, other, other_name) != Status::Ok || platform::EqualsNoCase(other_name, name);
    return shared ? Status::EndOfFile : Status::Ok;
  }));
  LM_TRY(view.Commit());
  if (shared) return Status::Ok;
  NamedSources beside;
  beside.Read(lib.descr->directory, lib.descr.get());
  if (!beside.Names(name)) path = lib.descr->directory + name;
  return Status::Ok;
}

Status RemoveSourceFile(const std::optional<std::string>& path) {
  if (!path || !File_Exists(*path)) return Status::Ok;
  const Result<> removed = Remove_File(*path);
  return removed ? Status::Ok : File_Error(removed.error(), *path);
}

Status DeleteRecord(RecordFile& dir, int32_t key) {
  LM_DIR_RECORD record;
  LM_TRY(Get_Dir_By_Key(dir, key, record));
  return Btrv_Delete(dir);
}

void TraceDeletion(int16_t library_id, int32_t key) {
  Trace_Print("Delete_Object - %ld(%d)", key, library_id);
}

Status DeleteObject(int16_t library_id, int32_t key) {
  TraceDeletion(library_id, key);
  WriteSession session;
  LM_TRY(session.Open(library_id, WriteCheck::kReadWrite));
  lib_handle& lib = session.lib();

  LM_DIR_RECORD object;
  LM_TRY(Get_Dir_By_Key(lib.dir(), key, object));
  std::optional<std::string> source;
  LM_TRY(FindOwnSourceFile(lib, object, source));
  LM_TRY(LowerCounters(lib, object));
  LM_TRY(DeleteRecord(lib.dir(), key));
  LM_TRY(RemoveSourceFile(source));
  session.KeepOpen();
  return Status::Ok;
}

}  // namespace

Status ConfirmReplacement(const Lib_Descr& library, std::string_view name, bool& confirmed) {
  confirmed = Ask_Overwrite(name);
  return !confirmed || Check_Lib_RW(library) ? Status::Ok : Status::WriteRefused;
}

Status SwapObject(lib_handle& lib, const LM_DIR_RECORD& replaced, LM_DIR_RECORD& replacement) {
  TraceDeletion(lib.id, replaced.key);
  LM_TRY(Get_Object_ID(lib.id, replacement.key));
  Transaction swap;
  LM_TRY(swap.Begin(lib.dir()));
  LM_TRY(DeleteRecord(lib.dir(), replaced.key));
  LM_TRY(InsertDir(lib.dir(), replacement));
  return swap.Commit();
}

Status GiveUpParts(lib_handle& lib, const LM_DIR_RECORD& replaced) {
  LM_TRY(LowerCounters(lib, replaced));
  std::optional<std::string> source;
  LM_TRY(FindOwnSourceFile(lib, replaced, source));
  return RemoveSourceFile(source);
}

extern "C" {

LM_STATUS LM_DELETE_OBJECT(int16_t library_id, int32_t key) {
  return Export([&] { return DeleteObject(library_id, key); });
}

}  // extern "C"

}  // namespace pexin::library
