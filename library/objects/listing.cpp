// The lists of objects. Entries are collected first and become a chain of blocks only when all are there, so
// a failure leaves the caller nothing to free.

#include <optional>
#include <span>
#include <vector>

#include "library/core/dos_file.h"
#include "library/objects/component_list.h"
#include "library/objects/edge.h"
#include "library/objects/list_chain.h"
#include "library/objects/lookup.h"
#include "library/objects/object_info.h"
#include "platform/scope_exit.h"
#include "platform/text.h"
#include "shared/library.h"
#include "shared/pxnutil.h"

namespace pexin::library {
namespace {

using memory::UniqueBlock;

constexpr size_t kInfosPerBlock = 885;
constexpr size_t kListEntriesPerBlock = 1170;
constexpr size_t kAllEntriesPerBlock = 393;

Status WalkByName(RecordFile& dir, const DirVisitor& visit) {
  Transaction view;
  LM_TRY(view.Begin(dir));
  LM_TRY(WalkDirectory(dir, DirKey::kName, visit));
  return view.Commit();
}

// ---- Every object of one library ----

// Null for an empty comment, and when memory is short.
UniqueBlock<char> CopyComment(const Comment& comment) {
  const std::string_view text = platform::FieldText(comment);
  auto copy = text.empty() ? nullptr : AllocateBlock<char>(text.size() + 1);
  if (copy) platform::CopyCut(text, {copy.get(), text.size() + 1});
  return copy;
}

Status GetObjectList(int16_t library_id, LM_LIST_BLOCK*& list) {
  Trace_Print("LM_Get_Obj_List from lib - '%d'", library_id);
  list = nullptr;
  BorrowedDirectory dir;
  LM_TRY(dir.Open(library_id));
  Result<platform::File> own_mod =
      dir.lib() ? platform::File() : Open_Dos_Read(Lib_File_Path(dir.descr(), LibFile::kMod));
  if (!own_mod) return FileStatus(own_mod.error());
  platform::File& mod = dir.lib() ? dir.lib()->mod() : *own_mod;

  std::vector<LM_OBJ_INFO> infos;
  std::vector<UniqueBlock<char>> comments;
  LM_TRY(WalkByName(dir.file(), [&](const LM_DIR_RECORD& record) {
    comments.push_back(CopyComment(Read_Header_Text(mod, record)));
    Fill_Obj_Info(record, infos.emplace_back(LM_OBJ_INFO{.comment = comments.back().get()}));
    return Status::Ok;
  }));
  LM_TRY(MakeChain(infos, kInfosPerBlock, LastBlock::kTrimmed, list));
  for (auto& comment : comments) static_cast<void>(comment.release());
  return Status::Ok;
}

// ---- The objects that pass a filter ----

struct ObjectFilter {
  int16_t name_filter = 0;
  int16_t attribute_test = kLmAnyAttribute;
  int32_t attribute = 0;

  bool Passes(const LM_DIR_RECORD& record) const {
    return PassesAttribute(record.attribute) && PXN_MATCH_FILTER(name_filter, record.name.c_str()) != 0;
  }

  bool PassesAttribute(int32_t stored) const {
    switch (attribute_test) {
      case kLmAnyAttribute:
        return true;
      case kLmAttributeBits:
        return stored == attribute || (stored & attribute) != 0;
      case kLmAttributeEqual:
        return stored == attribute;
      default:
        return false;
    }
  }
};

Status List_Library_Objects(int16_t library_id, const ObjectFilter& filter,
                            std::vector<LM_OBJ_LIST_ENTRY>& entries) {
  BorrowedDirectory dir;
  LM_TRY(dir.Open(library_id));
  return WalkByName(dir.file(), [&](const LM_DIR_RECORD& record) {
    if (filter.Passes(record)) {
      auto& entry = entries.emplace_back(LM_OBJ_LIST_ENTRY{.key = record.key, .library_id = library_id});
      PutName(record.name, entry.name);
      PutName(record.second_name, entry.second_name);
    }
    return Status::Ok;
  });
}

Status ListObjects(int16_t library_id, const char* pattern, ObjectFilter filter, LM_LIST_BLOCK*& list) {
  Trace_Print("list objects");
  list = nullptr;
  LM_TRY(static_cast<Status>(
      PXN_CREATE_FILTER(platform::TextOf(pattern).empty() ? "*" : pattern, &filter.name_filter)));
  const platform::ScopeExit release([&] { PXN_RELEASE_FILTER(filter.name_filter); });

  std::vector<LM_OBJ_LIST_ENTRY> entries;
  const auto add_library = [&](int16_t id) { return List_Library_Objects(id, filter, entries); };
  const Status status = library_id != 0
                            ? add_library(library_id)
                            : ForEachProjectLibrary(LibraryDemand::kListedAndComplete, add_library);
  if (status != Status::NoLibraryGroup) LM_TRY(status);
  return MakeChain(entries, kListEntriesPerBlock, LastBlock::kTrimmed, list);
}

// ---- Every name in the project ----

// The first object of each name wins. The name set must exist.
Status Add_All_Obj_Entry(const LM_CMP_RECORD& object, int16_t library_id,
                         std::vector<LM_ALL_OBJ_ENTRY>& entries) {
  if (PXN_HAS_NAME(object.name.c_str()) != 0) return Status::Ok;
  auto& entry = entries.emplace_back(LM_ALL_OBJ_ENTRY{.key = object.key,
                                                      .library_id = library_id,
                                                      .attribute = object.attribute,
                                                      .technology = object.technology,
                                                      .type = object.type});
  PutName(object.name, entry.name);
  platform::CopyCut(object.comment, entry.comment);
  return static_cast<Status>(PXN_ADD_NAME(entry.name));
}

// From the library's component list where that counts, else from its directory.
Status AddLibrary(const LM_LIB_INFO& library, std::vector<LM_ALL_OBJ_ENTRY>& entries) {
  std::optional<std::vector<LM_CMP_RECORD>> objects = Read_Acl_List(library);
  if (!objects) {
    Trace_Print("list all_objects4");
    LM_TRY(ReadComponents(library.library_id, objects.emplace()));
  }
  for (const LM_CMP_RECORD& object : *objects) LM_TRY(Add_All_Obj_Entry(object, library.library_id, entries));
  return Status::Ok;
}

Status CollectAllObjects(std::vector<LM_ALL_OBJ_ENTRY>& entries) {
  LM_TRY(static_cast<Status>(PXN_CREATE_NAME_SET()));
  const platform::ScopeExit release([] { PXN_RELEASE_NAME_SET(); });
  LM_LIB_INFO* first = nullptr;
  uint16_t count = 0;
  const auto listed = static_cast<Status>(LM_GET_LIB(kLmProjectLibraries, kLmUnsorted, &first, &count));
  const UniqueBlock<LM_LIB_INFO> libraries(first);
  LM_CLOSE_FILES();
  LM_TRY(listed);

  if (count != 0) Trace_Print("list all_objects2");
  for (const LM_LIB_INFO& library : std::span(libraries.get(), count)) {
    const Status status = AddLibrary(library, entries);
    LM_CLOSE_FILES();
    LM_TRY(status);
  }
  return Status::Ok;
}

Status ListAllObjects(LM_LIST_BLOCK*& list) {
  list = nullptr;
  Trace_Print("list all_objects");
  LM_CLOSE_FILES();
  std::vector<LM_ALL_OBJ_ENTRY> entries;
  LM_TRY(CollectAllObjects(entries));
  LM_CLOSE_FILES();
  return entries.empty() ? MakeEmptyBlock<LM_ALL_OBJ_ENTRY>(list)
                         : MakeChain(entries, kAllEntriesPerBlock, LastBlock::kFullSize, list);
}

}  // namespace

extern "C" {

LM_STATUS LM_GET_OBJ_LIST(int16_t library_id, LM_LIST_BLOCK** list) {
  return Export([&] { return list ? GetObjectList(library_id, *list) : Status::BadParameter; });
}

LM_STATUS LM_LIST_OBJECTS(const int16_t* library_id, const char* pattern, int32_t attribute, int16_t filter,
                          LM_LIST_BLOCK** list) {
  return Export([&] {
    if (!library_id || !list) return Status::BadParameter;
    return ListObjects(*library_id, pattern, {.attribute_test = filter, .attribute = attribute}, *list);
  });
}

LM_STATUS LM_LIST_ALL_OBJECTS(LM_LIST_BLOCK** list) {
  return Export([&] { return list ? ListAllObjects(*list) : Status::BadParameter; });
}

}  // extern "C"

}  // namespace pexin::library
