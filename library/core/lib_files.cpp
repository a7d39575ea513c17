#include "library/core/lib_files.h"

#include "library/core/dos_file.h"
#include "library/core/library_list.h"
#include "library/core/locks.h"

namespace pexin::library {
namespace {

constexpr int kOpenTries = 5;

Status OpenLibraryFile(RecordFile& file, Lib_Descr& descr, LibFile which, records::Mode mode, int tries) {
  std::shared_ptr<LibraryUse> use;
  Status status = LibraryUse::Enter(descr, use);
  const std::string path = Lib_File_Path(descr, which);
  if (status == Status::Ok) status = OpenRecords(file, path, mode, OwnerName());
  for (int tried = 1; status == Status::Locked && tried < tries; ++tried) {
    ShowFormatted(Kind::kWarning, Status::FileInUse, path, status);
    status = OpenRecords(file, path, mode, OwnerName());
  }
  file.use = status == Status::Ok ? std::move(use) : nullptr;
  if (status != Status::Ok && Modes().show_errors) Lm_Error(Status::CannotOpenFile, path);
  return status;
}

}  // namespace

Status Open_Btrv_File(RecordFile& file, Lib_Descr& descr, LibFile which, records::Mode mode) {
  return OpenLibraryFile(file, descr, which, mode, kOpenTries);
}

Status BB_OPEN_HDR(RecordFile& file, Lib_Descr& descr, records::Mode mode) {
  return OpenLibraryFile(file, descr, LibFile::kHdr, mode, 1);
}

Status ReadHeaderOf(Lib_Descr& descr, LM_HDR_RECORD& header) {
  // Not a use of the library: it neither waits for upkeep in another process nor gets in its way.
  descr.layout = Lib_Layout_Test(descr);
  RecordFile file;
  const Status status =
      OpenRecords(file, Lib_File_Path(descr, LibFile::kHdr), records::Mode::kReadOnly, OwnerName());
  if (status != Status::Ok && Modes().show_errors) Lm_Error(Status::CannotOpenFile, file.path);
  return status == Status::Ok ? ReadHeader(file, header) : status;
}

Status CreateSynonymFile(std::string_view path) {
  return File_Exists(path) ? Status::Ok : BB_CREATE_SynFile(RecordLayout(LibFile::kSyn), path);
}

Status Get_Lib_Acs_Mode(int16_t id, int16_t& access) {
  Trace_Print("Get_Lib_Acs_Mode - '%d'", id);
  LM_LIBDIR_RECORD entry;
  LM_TRY(Look_Up_Lib_Id(id, entry));
  access = Modes().superuser ? kLmReadWrite : entry.access;
  return Status::Ok;
}

Status Get_Lib_Path(int16_t id, std::string& directory) {
  Trace_Print("Get_Lib_Path - '%d'", id);
  LM_LIBDIR_RECORD entry;
  LM_TRY(Look_Up_Lib_Id(id, entry));
  directory = entry.directory;
  return Status::Ok;
}

bool Check_Lib_Writable(const Lib_Descr& descr) {
  if (Modes().superuser) return true;
  int16_t access = kLmReadOnly;
  if (Get_Lib_Acs_Mode(descr.id, access) != Status::Ok) return false;
  if (!AllowsWriting(access)) Lm_Error(Status::LibraryReadOnly, descr.path);
  return AllowsWriting(access);
}

bool Check_Lib_RW(const Lib_Descr& descr) {
  if (Modes().superuser) return true;
  int16_t access = kLmReadOnly;
  if (Get_Lib_Acs_Mode(descr.id, access) != Status::Ok) return false;
  if (access != kLmReadWrite) Lm_Error(Status::NotReadWrite, descr.path);
  return access == kLmReadWrite;
}

}  // namespace pexin::library
