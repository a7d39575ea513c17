// Copying and renaming objects, and making equivalents. The parts of a copy are on the disk before its record
// enters the directory, so a copy that is cut short leaves only dead space.

#include <string>
#include <vector>

#include "library/core/lib_files.h"
#include "library/core/messages.h"
#include "library/objects/lookup.h"
#include "library/upkeep/object_access.h"
#include "library/upkeep/object_sources.h"
#include "library/upkeep/part_copier.h"
#include "platform/text.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

// Source files get the name in the caller's spelling.
std::string_view GivenName(const char* name) { return platform::TextOf(name).substr(0, kLmNameSize - 1); }

// Turns records of the source into those of their copies, with one commit for each file.
Status CopyRecords(const LibraryPair& libraries, std::span<LM_DIR_RECORD> records) {
  lib_handle& destination = libraries.destination();
  CopiedParts copied;
  PartCopier copier(libraries.source(), destination, copied);
  for (LM_DIR_RECORD& record : records) LM_TRY(copier.Copy_Object_Parts(record));
  LM_TRY(copier.Commit());

  Transaction transaction;
  LM_TRY(transaction.Begin(destination.dir()));
  for (LM_DIR_RECORD& record : records) LM_TRY(Insert_Dir_Record(destination.id, destination.dir(), record));
  return transaction.Commit();
}

enum class SecondName { kKept, kOrigin };

Status CopyObject(int16_t source_id, int16_t destination_id, int32_t key, const char* name,
                  SecondName second_name, int32_t& copy_key) {
  Trace_Print("copy object %s from lib '%d' to '%d'", name, source_id, destination_id);
  if (name) LM_TRY(RequireName(name));
  LibraryPair libraries;
  LM_TRY(libraries.Open(source_id, destination_id, WriteCheck::kWritable));
  LM_DIR_RECORD record;
  if (Get_Dir_By_Key(libraries.source().dir(), key, record) != Status::Ok)
    return Lm_Error(Status::ObjectNotFound);
  const std::string origin = record.name;
  if (name) record.name = Upper_Name(name);
  if (second_name == SecondName::kOrigin) record.second_name = origin;

  int16_t source_access = kLmReadOnly;
  LM_TRY(Get_Lib_Acs_Mode(source_id, source_access));
  LM_TRY(RequireFreeName(libraries.destination().dir(), record.name, Status::CopyNameExists));
  LM_TRY(CopyRecords(libraries, {&record, 1}));
  libraries.KeepOpen();
  copy_key = record.key;
  if (source_access != kLmReadShared) {
    Copy_Obj_Sources(source_id, destination_id, origin, name ? GivenName(name) : origin);
  }
  return Status::Ok;
}

Status CopyObjectForIni(int16_t source_id, int16_t destination_id, int32_t key, const char* name,
                        int32_t& copy_key) {
  LM_TRY(RequireName(name));
  FoundObject found;
  Status status = OpenAndFindByKey(source_id, key, found);
  if (status == Status::Ok)
    status = CopyObject(source_id, destination_id, key, name, SecondName::kOrigin, copy_key);
  Close_Lib(source_id);
  if (status == Status::Ok && found.record.name != found.record.second_name) Close_Lib(destination_id);
  return status;
}

Status CopyTechnology(int16_t source_id, int16_t destination_id, int32_t key) {
  Trace_Print("LM_Copy_Technology '%d, %d, %ld'", source_id, destination_id, key);
  LibraryPair libraries;
  LM_TRY(libraries.Open(source_id, destination_id, WriteCheck::kWritable));
  LM_DIR_RECORD object;
  LM_TRY(Get_Dir_By_Key(libraries.source().dir(), key, object));
  std::vector<LM_DIR_RECORD> family;
  LM_TRY(ReadModelSharers(libraries.source().dir(), object, family));

  Status names = Status::Ok;
  size_t free = 0;
  for (; free < family.size(); ++free) {
    names = RequireFreeName(libraries.destination().dir(), family[free].name, Status::CopyNameExists);
    if (names != Status::Ok) break;
  }
  LM_TRY(CopyRecords(libraries, std::span(family).first(free)));
  return names;
}

Status RenameObject(int16_t library_id, int32_t key, const char* name) {
  LM_TRY(RequireName(name));
  WritableObject object;
  LM_TRY(object.Take(library_id, key, WriteCheck::kWritable));
  LM_TRY(RequireFreeName(object.lib().dir(), name, Status::ObjectExists));
  const std::string old_name = std::exchange(object.record.name, Upper_Name(name));
  LM_TRY(UpdateDir(object.lib().dir(), object.record));
  Rename_Obj_Sources(library_id, old_name, GivenName(name));
  return Status::Ok;
}

Status CreateEquivalent(int16_t library_id, int32_t key, const char* name) {
  LM_TRY(RequireName(name));
  LM_TRY(RequireListed(library_id));
  WritableObject object;
  LM_TRY(object.Take(library_id, key, WriteCheck::kNone));
  LM_TRY(RequireFreeName(object.lib().dir(), name, Status::ObjectExists));
  LM_DIR_RECORD& record = object.record;
  record.name = record.second_name = Upper_Name(name);

  CopiedParts copied;
  PartCopier copier(object.lib(), object.lib(), copied);
  LM_TRY(copier.CopyPart(record, &LM_DIR_RECORD::pin_numbering));
  LM_TRY(copier.CopyPart(record, &LM_DIR_RECORD::generic_values));
  LM_TRY(copier.Commit());
  return Insert_Dir_Record(library_id, object.lib().dir(), record);
}

}  // namespace

extern "C" {

LM_STATUS LM_COPY_OBJECT(int16_t source_id, int16_t destination_id, int32_t key, const char* name) {
  return Export([&] {
    int32_t copy_key = 0;
    return CopyObject(source_id, destination_id, key, name, SecondName::kKept, copy_key);
  });
}

LM_STATUS LM_COPY_OBJECT_FOR_INI(int16_t source_id, int16_t destination_id, int32_t key, const char* name,
                                 int32_t* copy_key) {
  return Export([&] {
    return copy_key ? CopyObjectForIni(source_id, destination_id, key, name, *copy_key)
                    : Status::BadParameter;
  });
}

LM_STATUS LM_COPY_TECHNOLOGY(int32_t, int16_t source_id, int16_t destination_id, int32_t key) {
  return Export([&] { return CopyTechnology(source_id, destination_id, key); });
}

LM_STATUS LM_RENAME_OBJ(int16_t library_id, int32_t key, const char* name) {
  return Export([&] { return RenameObject(library_id, key, name); });
}

LM_STATUS LM_CREATE_EQUIVALENT(int16_t library_id, int32_t key, const char* name) {
  return Export([&] { return CreateEquivalent(library_id, key, name); });
}

}  // extern "C"

}  // namespace pexin::library
