#include "library/core/open_libraries.h"

#include <algorithm>
#include <vector>

#include "library/core/dos_file.h"
#include "library/core/lib_files.h"
#include "library/core/library_list.h"
#include "library/core/locks.h"
#include "platform/system.h"
#include "platform/text.h"

namespace pexin::library {
namespace {

using LM_SESSION_TABLE = std::vector<LibHandle>;  // the oldest first

// Any other application shares the first table.
constexpr std::array<std::string_view, 6> kApplications = {"PCM", "SC", "SIMUL", "LM", "SE", "VDS"};

constexpr auto kHandleFiles = kLibraryFiles.first<lib_handle::kFiles>();

LM_SESSION_TABLE& Get_App_Lib_Table() {
  static std::array<LM_SESSION_TABLE, kApplications.size()> tables;
  const std::string task = platform::TaskName();
  for (size_t i = 0; i < kApplications.size(); ++i) {
    if (platform::EqualsNoCase(task, kApplications[i])) return tables[i];
  }
  return tables.front();
}

bool IsRecordFile(LibFile file) { return static_cast<size_t>(file) < lib_handle::kRecordFiles; }

bool IsOpen(lib_handle& lib, LibFile file) {
  return IsRecordFile(file) ? lib.records(file).file.is_open() : lib.data(file).is_open();
}

bool IsOpen(lib_handle& lib, LibFile file, Access access) {
  return IsOpen(lib, file) && (access == Access::kRead || lib.writable[static_cast<size_t>(file)]);
}

// A data file that fails to close is only reported.
Status CloseFile(lib_handle& lib, LibFile file) {
  if (!IsOpen(lib, file)) return Status::Ok;
  if (IsRecordFile(file)) return Btrv_Close(lib.records(file));
  if (const Result<> closed = lib.data(file).Close(); !closed) {
    File_Error_Kind(Kind::kCloseError, closed.error(), Lib_File_Path(*lib.descr, file));
  }
  return Status::Ok;
}

Status CloseAndDrop(const LibHandle lib) {  // by value: it may be the table's own element
  Status first_failure = Status::Ok;
  for (const LibFile file : kHandleFiles) {
    const Status status = CloseFile(*lib, file);
    if (first_failure == Status::Ok) first_failure = status;
  }
  lib->use.reset();
  std::erase(Get_App_Lib_Table(), lib);
  return first_failure;
}

LibHandle FindEntry(int16_t id) {
  const LM_SESSION_TABLE& table = Get_App_Lib_Table();
  const auto entry = std::ranges::find(table, id, &lib_handle::id);
  return entry == table.end() ? nullptr : *entry;
}

// An entry can outlive its descriptor, when another application discards the list or detaches the library. It
// is then dropped unless the id still means the same files.
LibHandle FindHandle(int16_t id) {
  LibHandle lib = FindEntry(id);
  Lib_Descr* descr = lib ? Get_Lib_Descr(id) : nullptr;
  if (!lib || lib->descr.get() == descr) return lib;
  if (descr && platform::EqualsNoCase(descr->path, lib->descr->path)) {
    lib->descr = descr->shared_from_this();
    return lib;
  }
  CloseAndDrop(lib);
  return nullptr;
}

Status MakeRoom() {
  return Get_App_Lib_Table().size() < kMaxOpenLibraries ? Status::Ok : Open_Lib_Table_Close(1);
}

LibHandle NewHandle(Lib_Descr& descr) {
  auto lib = std::make_shared<lib_handle>();
  lib->id = descr.id;
  lib->descr = descr.shared_from_this();
  return lib;
}

Status OpenFile(lib_handle& lib, LibFile file, bool write) {
  Lib_Descr& descr = *lib.descr;
  LM_TRY(CloseFile(lib, file));
  if (!lib.use) LM_TRY(LibraryUse::Enter(descr, lib.use));
  lib.writable[static_cast<size_t>(file)] = write;
  const records::Mode mode = write ? records::Mode::kNormal : records::Mode::kReadOnly;
  if (file == LibFile::kHdr) return BB_OPEN_HDR(lib.records(file), descr, mode);
  if (IsRecordFile(file)) return Open_Btrv_File(lib.records(file), descr, file, mode);

  const std::string path = Lib_File_Path(descr, file);
  Result<platform::File> opened = write ? Open_Dos_Update(path) : Open_Dos_Read(path);
  if (!opened) return FileStatus(opened.error());
  lib.data(file) = std::move(*opened);
  return Status::Ok;
}

bool WillWrite(const Lib_Descr& descr, Access access) {
  return access == Access::kWrite && AllowsWriting(descr.access);
}

// The library's handle with this file open, or null after a message.
LibHandle OpenOneFile(Lib_Descr& descr, LibFile file, Access access) {
  LibHandle lib = FindHandle(descr.id);
  if (lib && IsOpen(*lib, file, access)) return lib;
  const bool is_new = !lib;
  if (is_new && MakeRoom() == Status::Ok) lib = NewHandle(descr);
  // Unlike Open_Lib, this makes no exception for a superuser.
  if (!lib || OpenFile(*lib, file, WillWrite(descr, access)) != Status::Ok) {
    Lm_Error(Status::CannotOpenFile, Lib_File_Path(descr, file));
    return nullptr;
  }
  if (is_new) Get_App_Lib_Table().push_back(lib);
  return lib;
}

}  // namespace

Status Open_Lib(int16_t id, Access access) {
  if (const LibHandle open = FindHandle(id)) {
    if (std::ranges::all_of(kHandleFiles, [&](LibFile file) { return IsOpen(*open, file, access); }))
      return Status::Ok;
    CloseAndDrop(open);
  }
  LM_TRY(MakeRoom());
  Lib_Descr* descr = Get_Lib_Descr(id);
  if (!descr) return Status::LibraryNotFound;
  LibHandle lib = NewHandle(*descr);
  for (const LibFile file : kHandleFiles)
    LM_TRY(OpenFile(*lib, file, Modes().superuser || WillWrite(*descr, access)));
  Get_App_Lib_Table().push_back(std::move(lib));
  return Status::Ok;
}

LibHandle Get_Lib_Handle(int16_t id, Access access) {
  LibHandle lib = FindHandle(id);
  if (!lib) return nullptr;
  const auto make_ready = [&](LibFile file) {
    if (IsOpen(*lib, file, access)) return true;
    Trace_Print("Get_Lib_Handle - lid %d reopen in R/W mode", id);
    return OpenOneFile(*lib->descr, file, access) != nullptr;
  };
  const auto is_open = [&](LibFile file) { return IsOpen(*lib, file); };
  if (std::ranges::all_of(kHandleFiles, is_open) && std::ranges::all_of(kHandleFiles, make_ready)) return lib;
  CloseAndDrop(lib);
  return nullptr;
}

LibHandle Lib_Handle_Or_Open(int16_t id, Access access) {
  LibHandle lib = Get_Lib_Handle(id, access);
  if (!lib && Open_Lib(id, access) == Status::Ok) lib = Get_Lib_Handle(id, access);
  if (!lib) ShowFormatted(Kind::kError, Status::CannotOpenLibrary, static_cast<uint16_t>(id));
  return lib;
}

RecordFile* Open_Lib_btrv_file(Lib_Descr& descr, LibFile file, Access access) {
  const LibHandle lib = OpenOneFile(descr, file, access);
  return lib ? &lib->records(file) : nullptr;
}

platform::File* Open_Lib_dos_file(Lib_Descr& descr, LibFile file, Access access) {
  const LibHandle lib = OpenOneFile(descr, file, access);
  if (!lib) Close_Lib(descr.id);
  return lib ? &lib->data(file) : nullptr;
}

RecordFile* Open_Block_Of(int16_t id, LibFile file) {
  const LibHandle lib = FindHandle(id);
  return lib && IsOpen(*lib, file) ? &lib->records(file) : nullptr;
}

Status Close_Lib(int16_t id) {
  const LibHandle lib = FindEntry(id);
  if (!lib) return Status::Ok;
  const Status status = CloseAndDrop(lib);
  return Get_Lib_Descr(id) ? status : Status::LibraryNotFound;
}

Status Open_Lib_Table_Close(size_t count) {
  const LM_SESSION_TABLE& table = Get_App_Lib_Table();
  for (; count > 0 && !table.empty(); --count) LM_TRY(Close_Lib(table.front()->id));
  return Status::Ok;
}

}  // namespace pexin::library
