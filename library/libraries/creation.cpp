// Creating and deleting libraries. A new library is listed last, so that no process meets it half made.

#include <utility>

#include "library/core/data_file.h"
#include "library/core/lib_files.h"
#include "library/core/library_list.h"
#include "library/core/shared_sources.h"
#include "library/libraries/file_set.h"
#include "library/libraries/session.h"
#include "platform/ini.h"
#include "platform/path.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shared/library/libraries.h"

namespace pexin::library {
namespace {

constexpr size_t kMaxPathLength = 128;
constexpr char kChosenIdKey[] = "lid";

bool IsValidNewPath(std::string_view path) {
  const std::string_view name = Base_Name(path);
  return path.size() <= kMaxPathLength && name.size() < path.size() && name.size() < kLmLibraryNameSize &&
         platform::IsPlainName(name);
}

// The id that a superuser has set aside for the next library, or 0.
int16_t ChosenId() {
  const int32_t id =
      Modes().superuser ? platform::ReadIniInteger(ProductIniPath(), kServiceSection, kChosenIdKey, 0) : 0;
  return std::in_range<int16_t>(id) ? static_cast<int16_t>(id) : int16_t{0};
}

Status CreateRecords(const Lib_Descr& descr, LibFile file) {
  const std::string path = Lib_File_Path(descr, file);
  return file == LibFile::kSyn ? CreateSynonymFile(path) : BB_CREATE(RecordLayout(file), path);
}

Status WriteNewHeader(Lib_Descr& descr, int16_t id) {
  LM_HDR_RECORD header;
  if (id != 0 && id < kFirstUserLibraryId) header.id = id;
  RecordFile file;
  LM_TRY(BB_OPEN_HDR(file, descr, records::Mode::kNormal));
  LM_TRY(Set_Btrv_Owner(file));
  LM_TRY(Btrv_Insert(file, Encode(header)));
  return Btrv_Close(file);
}

Status CreatePlainFile(const std::string& path, ByteSpan contents, std::string_view failure_trace) {
  Result<platform::File> file = Create_Dos_File(path);
  if (!file) return BareStatus(file.error());
  if (Write_Block(*file, contents) && file->Sync() && file->Close()) return Status::Ok;
  Trace_Print(failure_trace, path);
  return Status::DiskError;
}

Bytes VersionFileContents() {
  constexpr size_t kSize = 80;
  platform::ByteWriter out;
  out.Field(platform::Format("Library version %d:%0lX", kLibraryVersion, platform::NowSeconds()), kSize);
  return out.Finish();
}

// All but the directory file.
Status CreateOtherFiles(Lib_Descr& descr, int16_t id) {
  using enum LibFile;
  for (const LibFile file : {kHdr, kGnr, kSyn, kPin, kBlk, kSym, kMap, kIni, kVis, kFig})
    LM_TRY(CreateRecords(descr, file));
  LM_TRY(WriteNewHeader(descr, id));
  for (const LibFile file : {kMod, kNet}) {
    LM_TRY(CreatePlainFile(Lib_File_Path(descr, file), Bytes(kLiveCounterSize), "create lib1 %s"));
  }
  LM_TRY(CreatePlainFile(Lib_File_Path(descr, kFlg), VersionFileContents(), "create lib2 %s"));

  // The key counter makes the set complete, so it appears in one step.
  const std::string counter = Lib_File_Path(descr, kId);
  const Result<> written = platform::ReplaceFile(counter, "1");
  if (!written) File_Error(written.error(), counter);
  return BareStatus(written.error());
}

Status CreateLibrary(const std::string& path, int16_t& id) {
  CheckRecordManagerVersion();
  if (!IsValidNewPath(path)) return Lm_Error(Status::BadParameter);
  Lib_Descr fresh = Lib_Descr::At(path);
  if (IsComplete(fresh, LibLayout::kLocal) || IsComplete(fresh, LibLayout::kNetwork))
    return Status::LibraryExists;
  const Lib_Descr* listed = Find_Lib_By_Path(path);
  const int16_t chosen_id = ChosenId();
  if (const Lib_Descr* holder = chosen_id != 0 ? Get_Lib_Descr(chosen_id) : nullptr;
      holder && holder != listed) {
    return Lm_Error(Status::AlreadyAttached, holder->name);
  }
  if (listed) Close_Lib(listed->id);
  fresh.layout = LibLayout::kLocal;
  Delete_Lib_Files(fresh);

  LM_TRY(CreateRecords(fresh, LibFile::kDir));
  const Status status = CreateOtherFiles(fresh, chosen_id);
  Lib_Descr* descr = status == Status::Ok
                         ? Write_Lib_Entry_And_Node({chosen_id, fresh.directory, fresh.name, kLmReadWrite})
                         : nullptr;
  if (!descr) {
    Delete_Lib_Files(fresh);
    return status == Status::Ok ? Status::Conflict : status;
  }
  descr->comment.clear();
  id = descr->id;
  if (chosen_id != 0) platform::RemoveIniKey(ProductIniPath(), kServiceSection, kChosenIdKey);
  return Status::Ok;
}

Status Delete_Map_Files(Lib_Descr& descr) {
  if (!Lib_Handle_Or_Open(descr.id, Access::kRead)) return Status::LibraryNotFound;
  std::vector<std::string> names;
  LM_TRY(ListSourceFiles(descr, names));
  NamedSources beside;
  beside.Read(descr.directory, &descr);
  for (const std::string& name : names) {
    if (!beside.Names(name)) Remove_File(descr.directory + name);
  }
  return Status::Ok;
}

Status Delete_Lib_Acl(const Lib_Descr& descr) {
  const std::string path = Lib_File_Path(descr, LibFile::kAcl);
  const Result<> removed = File_Exists(path) ? Remove_File(path) : Result<>();
  return removed ? Status::Ok : FileStatus(removed.error());
}

Status DeleteLibrary(int16_t id) {
  Trace_Print("LM_Delete_Lib - %d", id);
  LM_LIBDIR_RECORD entry;
  LM_TRY(Look_Up_Lib_Id(id, entry));
  Lib_Descr* descr = Get_Lib_Descr(id);
  if (!descr) return Status::LibraryNotFound;
  if (RefuseNetworkLayout(*descr)) return Status::Ok;
  std::shared_ptr<LibraryUse> claim;
  LM_TRY(CloseAndClaim(*descr, claim));
  if (IsComplete(*descr, LibLayout::kLocal)) {
    LM_TRY(Delete_Map_Files(*descr));
    Delete_Lib_Files(*descr);
    LM_TRY(Delete_Lib_Acl(*descr));
    return Delete_Dir1_Rec_Id(id);
  }
  // What is left of an incomplete library goes as far as it can, and its entry goes in any case.
  Delete_Lib_Files(*descr);
  const Status acl = Delete_Lib_Acl(*descr);
  const Status unlisted = Delete_Dir1_Rec_Id(id);
  return acl != Status::Ok ? acl : unlisted;
}

}  // namespace

extern "C" {

LM_STATUS LM_CREATE_LIB(const char* path, int16_t* library_id) {
  return Export([&] {
    return path && library_id ? CreateLibrary(platform::ToUpper(path), *library_id) : Status::BadParameter;
  });
}

LM_STATUS LM_DELETE_LIB(const void*, int16_t library_id) {
  return Export([&] { return DeleteLibrary(library_id); });
}

LM_STATUS LM_CREATE_LIBSYN_FILE(const char* path) {
  return Export([&] { return path ? CreateSynonymFile(path) : Status::BadParameter; });
}

}  // extern "C"

}  // namespace pexin::library
