// Attaching and detaching libraries, and questions about the library list.

#include <algorithm>

#include "library/core/dos_file.h"
#include "library/core/lib_files.h"
#include "library/core/library_list.h"
#include "library/core/open_libraries.h"
#include "library/core/project_paths.h"
#include "library/libraries/write_probe.h"
#include "platform/text.h"
#include "shared/library/libraries.h"

namespace pexin::library {
namespace {

using platform::CopyCut;
using platform::Guard;
using platform::TextOf;

LM_LIB_INFO InfoOf(const LM_LIBDIR_RECORD& entry, std::string_view comment) {
  LM_LIB_INFO info{};
  CopyCut(entry.name, info.name);
  info.access = entry.access;
  CopyCut(comment, info.comment);
  CopyCut(entry.directory, info.directory);
  info.library_id = entry.id;
  return info;
}

LM_LIB_INFO InfoOf(const Lib_Descr& descr) {
  return InfoOf({descr.id, descr.directory, descr.name, descr.access}, descr.comment);
}

// 0 when the path is not attached.
int16_t IdOfPath(std::string_view path) {
  const Lib_Descr* descr = Find_Lib_By_Path(path);
  return descr ? descr->id : int16_t{0};
}

Status Attach(std::string_view directory, std::string_view name, LM_LIB_INFO& info) {
  Trace_Print("LM_Attach_Lib - %s from %s", name, directory);
  const std::string path =
      platform::ToUpper(std::string(directory).append(name.substr(0, kLmLibraryNameSize - 1)));
  Lib_Descr found = Lib_Descr::At(path);
  if (IdOfPath(path) != 0) return Lm_Error(Status::AlreadyAttached, found.name);
  LM_HDR_RECORD header;
  const Status read = ReadHeaderOf(found, header);
  if (read != Status::Ok) return read == Status::EndOfFile ? Lm_Error(Status::BadFile, path) : read;
  if (found.directory.empty() || found.directory.size() >= kLmDirectorySize ||
      found.name.size() >= kLmLibraryNameSize) {
    return Lm_Error(Status::BadParameter);
  }

  LM_LIBDIR_RECORD entry{0, found.directory, found.name, header.access};
  if (header.id > 0 && header.id < kFirstUserLibraryId) {
    if (Get_Lib_Descr(header.id)) return Lm_Error(Status::AlreadyAttached, found.name);
    entry.id = header.id;
  } else if (!File_Writable(Lib_File_Path(found, LibFile::kDir))) {
    entry.access = kLmReadOnly;
  }
  Lib_Descr* descr = Write_Lib_Entry_And_Node(entry);
  if (!descr) return Status::Conflict;
  descr->comment = header.comment;
  info = InfoOf(*descr);
  return Status::Ok;
}

Status Detach(int16_t id) {
  if (!Get_Lib_Descr(id)) return Status::LibraryNotFound;
  LM_TRY(Close_Lib(id));
  return Delete_Dir1_Rec_Id(id);
}

Status GetLibraryId(std::string_view path, int16_t& id) {
  if (path.size() >= kLmLibraryNameSize) Trace_Print("Bad parameter passed - %s", path);
  id = IdOfPath(path);
  if (id != 0) return Status::Ok;
  LM_LIB_INFO info{};
  LM_TRY(Attach(DirectoryOf(path), Base_Name(path), info));
  id = info.library_id;
  return Status::Ok;
}

bool IsSelected(const Lib_Descr& descr, int16_t selection) {
  const bool user = descr.id >= kFirstUserLibraryId;
  switch (selection) {
    case kLmAllLibraries:
      return true;
    case kLmUserLibraries:
      return user;
    case kLmProjectLibraries:
      return Is_Project_Library(descr.id);
    case kLmProjectUserLibraries:
      return user && Is_Project_Library(descr.id);
    case kLmReadWriteLibraries:
      return descr.access == kLmReadWrite;
    case kLmSystemLibraries:
      return !user;
    default:
      return false;
  }
}

std::vector<LM_LIB_INFO> Collect_Lib_Infos(const std::vector<Lib_Descr*>& descriptors, int16_t selection) {
  std::vector<LM_LIB_INFO> infos;
  for (Lib_Descr* descr : descriptors) {
    if (descr->id == 0 || !IsSelected(*descr, selection)) continue;
    if (descr->id >= kFirstUserLibraryId && !ProbeWriting(Lib_File_Path(*descr, LibFile::kFlg))) {
      descr->access = kLmReadOnly;
    }
    infos.push_back(InfoOf(*descr));
  }
  return infos;
}

Status GetLibraries(int16_t selection, int16_t mode, LM_LIB_INFO*& libraries, uint16_t& count) {
  constexpr size_t kSortLimit = 374;
  Trace_Print("Get_Lib - %d, %d", selection, mode);
  libraries = nullptr;
  count = 0;
  const std::vector<Lib_Descr*> descriptors = AllDescriptors();
  std::vector<LM_LIB_INFO> infos = Collect_Lib_Infos(descriptors, selection);
  if (mode == kLmSortedByName && infos.size() < kSortLimit) {
    std::ranges::stable_sort(infos, platform::LessNoCase(),
                             [](const LM_LIB_INFO& info) { return platform::FieldText(info.name); });
  }
  auto block = AllocateBlock<LM_LIB_INFO>((descriptors.size() + 1) * sizeof(LM_LIB_INFO));
  if (!block) return Status::NoMemory;
  std::ranges::copy(infos, block.get());
  libraries = block.release();
  count = static_cast<uint16_t>(infos.size());
  return Status::Ok;
}

Status Get_Lib_Header(int16_t id, LM_HDR_RECORD& header) {
  Lib_Descr* descr = Get_Lib_Descr(id);
  return descr ? ReadHeaderOf(*descr, header) : Status::LibraryNotFound;
}

Status GetLibraryInfo(int16_t id, LM_LIB_INFO& info) {
  Trace_Print("LM_Get_Lib_Info - '%d'", id);
  LM_LIBDIR_RECORD entry;
  LM_TRY(Look_Up_Lib_Id(id, entry));
  LM_HDR_RECORD header;
  const Status status = Get_Lib_Header(id, header);
  info = InfoOf(entry, header.comment);
  if (status != Status::Ok) Lm_Error(Status::BadFile, entry.path());
  return status;
}

Status GetLibraryName(int16_t id, char* path) {
  const Lib_Descr* descr = Get_Lib_Descr(id);
  if (!descr) return Status::LibraryNotFound;
  const bool copied =
      path && platform::CopyWhole(descr->path, {path, kLmDirectorySize + kLmLibraryNameSize - 1});
  return copied ? Status::Ok : Status::BadParameter;
}

bool GetProjectPath(std::string_view library_directory, char* out) {
  if (library_directory.empty() || !out) return false;
  const std::optional<std::string> project = ProjectDirectoryOf(library_directory);
  // Callers find the shortened directory in their buffer when there is nothing above it.
  const std::string text =
      project.value_or(std::string(library_directory.substr(0, library_directory.size() - 1)));
  return platform::CopyWhole(text, {out, kLmDirectorySize}) && project;
}

}  // namespace

extern "C" {

LM_STATUS LM_ATTACH_LIB(const char* directory, const char* name, LM_LIB_INFO* info) {
  return Export([&] {
    LM_LIB_INFO unwanted;
    return directory && name ? Attach(directory, name, info ? *info : unwanted) : Status::BadParameter;
  });
}

LM_STATUS LM_DETACH_LIB(int16_t library_id) {
  return Export([&] { return Detach(library_id); });
}

LM_STATUS LM_GET_LIB_ID(const char* path, int16_t* library_id) {
  return Export([&] { return path && library_id ? GetLibraryId(path, *library_id) : Status::BadParameter; });
}

LM_STATUS LM_GET_LIB(int16_t selection, int16_t mode, LM_LIB_INFO** libraries, uint16_t* count) {
  return Export([&] {
    return libraries && count ? GetLibraries(selection, mode, *libraries, *count) : Status::BadParameter;
  });
}

LM_STATUS LM_GET_LIB_INFO(int16_t library_id, LM_LIB_INFO* info) {
  return Export([&] { return info ? GetLibraryInfo(library_id, *info) : Status::BadParameter; });
}

LM_STATUS LM_GET_LIB_NAME(int16_t library_id, char* path) {
  return Export([&] { return GetLibraryName(library_id, path); });
}

LM_STATUS LM_FIND_LIB_NAME(int16_t library_id, char* path) {
  return Export([&] {
    LM_LIBDIR_RECORD entry;
    return Look_Up_Lib_Id(library_id, entry) == Status::Ok ? GetLibraryName(library_id, path)
                                                           : Status::LibraryNotFound;
  });
}

int16_t GET_DIR1_EQ_PATHNAME(const char* path) {
  return Export([&] { return Find_Lib_By_Path(TextOf(path)) ? Status::Ok : Status::LibraryNotFound; });
}

LM_STATUS LM_IS_LIB_ATTACHED(const char* name, const char* directory, int16_t* attached) {
  return Export([&] {
    if (!attached) return Status::BadParameter;
    *attached = IdOfPath(std::string(TextOf(directory)).append(TextOf(name))) != 0;
    return Status::Ok;
  });
}

int16_t LM_IS_LIB_COMPLETE(const char* path) {
  return Guard<int16_t>(0, [&] {
    Trace_Print("Is_Lib_Complete - %s", path);
    const Lib_Descr descr = Lib_Descr::At(TextOf(path));
    return IsComplete(descr, LibLayout::kLocal) || IsComplete(descr, LibLayout::kNetwork);
  });
}

int16_t LM_IS_LIB_DIR(const char* path) {
  return Guard<int16_t>(0, [&] {
    Trace_Print("LM_Is_Lib_Dir '%s'", path);
    return IsLibraryAt(TextOf(path));
  });
}

int16_t LM_GET_PROJECT_PATH_FROM_LIB_PATH(const char* library_directory, char* project_directory) {
  return Guard<int16_t>(0, [&] { return GetProjectPath(TextOf(library_directory), project_directory); });
}

int16_t LM_GET_PROJECT_PATH_FROM_LIB_ID(int16_t library_id, char* project_directory) {
  return Guard<int16_t>(0, [&] {
    LM_LIBDIR_RECORD entry;
    return Look_Up_Lib_Id(library_id, entry) == Status::Ok &&
           GetProjectPath(entry.directory, project_directory);
  });
}

}  // extern "C"

}  // namespace pexin::library
