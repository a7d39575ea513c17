// Copying a group of objects one call at a time, so that their copies share what they shared.

#include <array>
#include <map>
#include <optional>

#include "library/core/dos_file.h"
#include "library/upkeep/object_access.h"
#include "library/upkeep/part_copier.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

// What a run has copied, for each pair of libraries. Positions mean nothing once a library has been optimised
// or made anew, so a library is known by its model file, which both replace.
class GroupRun {
 public:
  Status Find(const LibraryPair& libraries, CopiedParts*& copied) {
    const std::array paths = {Lib_File_Path(*libraries.source().descr, LibFile::kMod),
                              Lib_File_Path(*libraries.destination().descr, LibFile::kMod)};
    std::array<FileId, 2> ids;
    for (size_t i = 0; i < ids.size(); ++i) LM_TRY(Identify(paths[i], ids[i]));
    copied = &copied_[ids];
    return Status::Ok;
  }

 private:
  using FileId = std::pair<uint64_t, uint64_t>;

  Status Identify(const std::string& path, FileId& id) {
    const Result<platform::FileStatus> status = platform::StatusOf(path);
    if (!status) return File_Error(status.error(), path);
    id = {status->device, status->inode};
    if (held_.contains(id)) return Status::Ok;
    Result<platform::File> file = Open_Dos_Read(path);
    if (!file) return FileStatus(file.error());
    held_.emplace(id, std::move(*file));
    return Status::Ok;
  }

  std::map<std::array<FileId, 2>, CopiedParts> copied_;
  std::map<FileId, platform::File> held_;  // so that no other file gets their numbers
};

// One for the process, from LM_CREATE_OFFSET_DICTIONARY to LM_DESTROY_OFFSET_DICTIONARY.
std::optional<GroupRun>& CurrentRun() {
  static std::optional<GroupRun> run;
  return run;
}

// Gives the copy the part of the record that it replaces, with the fields that belong to it.
void KeepPart(const LM_DIR_RECORD& base, const Part& part, LM_DIR_RECORD& copy) {
  copy.*part.ref = base.*part.ref;
  if (part.ref == &LM_DIR_RECORD::model) copy.model_reference = base.model_reference;
  if (part.ref == &LM_DIR_RECORD::block) copy.block_trailer_length = base.block_trailer_length;
  if (part.ref == &LM_DIR_RECORD::contour) copy.contour_second_length = base.contour_second_length;
}

Status Copy_Group_Object(const LibraryPair& libraries, int32_t key, const char* name) {
  if (name) LM_TRY(RequireName(name));
  lib_handle& destination = libraries.destination();
  LM_DIR_RECORD copy;
  LM_TRY(Get_Dir_By_Key(libraries.source().dir(), key, copy));
  if (name) copy.name = Upper_Name(name);
  LM_DIR_RECORD base;
  const Status found = Get_Dir_By_Name(destination.dir(), copy.name, base);
  if (found != Status::KeyNotFound) LM_TRY(found);
  copy.key = base.key;
  copy.reserved2 = base.reserved2;

  CopiedParts own;
  CopiedParts* copied = &own;
  if (std::optional<GroupRun>& run = CurrentRun()) LM_TRY(run->Find(libraries, copied));
  PartCopier copier(libraries.source(), destination, *copied, "copy_bin_data_from_mod");
  // A part of no bytes is carried too, as the other copies carry it, but a schematic block of no bytes is
  // none.
  for (const Part& part : kParts) {
    const bool empty = PartLength(copy, part) == 0;
    if ((copy.*part.ref).position != 0 && !(empty && part.file == LibFile::kBlk)) {
      LM_TRY(copier.CopyPart(copy, part.ref));
    } else {
      KeepPart(base, part, copy);
    }
  }
  LM_TRY(copier.Commit());
  return found == Status::Ok ? UpdateDir(destination.dir(), copy)
                             : Insert_Dir_Record(destination.id, destination.dir(), copy);
}

enum class Afterwards { kKeepOpen, kClose };

Status CopyFromGroup(int16_t source_id, int16_t destination_id, int32_t key, const char* name,
                     Afterwards afterwards) {
  LM_TRY(RequireListed(source_id));
  LM_TRY(RequireListed(destination_id));
  LibraryPair libraries;
  LM_TRY(libraries.Open(source_id, destination_id, WriteCheck::kNone));
  LM_TRY(Copy_Group_Object(libraries, key, name));
  if (afterwards == Afterwards::kKeepOpen) libraries.KeepOpen();
  return Status::Ok;
}

}  // namespace

extern "C" {

LM_STATUS LM_CREATE_OFFSET_DICTIONARY() {
  return Export([] {
    CurrentRun().emplace();
    return Status::Ok;
  });
}

int16_t LM_DESTROY_OFFSET_DICTIONARY() {
  CurrentRun().reset();
  return 0;
}

LM_STATUS LM_COPY_OBJ_FROM_GROUP(int16_t source_id, int16_t destination_id, int32_t key, const char* name,
                                 int16_t, int16_t) {
  return Export([&] {
    Trace_Print("Copy_Obj_From_Group '%s' from lib '%d' to '%d'", name, source_id, destination_id);
    return CopyFromGroup(source_id, destination_id, key, name, Afterwards::kKeepOpen);
  });
}

LM_STATUS LM_COPY_OBJECT_TO_RS(int16_t source_id, int16_t destination_id, int32_t key, const char* name) {
  return Export([&] { return CopyFromGroup(source_id, destination_id, key, name, Afterwards::kClose); });
}

}  // extern "C"

}  // namespace pexin::library
