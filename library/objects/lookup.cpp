#include "library/objects/lookup.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "library/core/lib_files.h"
#include "library/core/library_list.h"
#include "library/core/messages.h"
#include "library/core/project_paths.h"
#include "library/objects/edge.h"
#include "platform/ini.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shared/library.h"
#include "shared/project.h"

namespace pexin::library {
namespace {

using platform::TextOf;

Status OpenDirectory(int16_t library_id, Status if_unopenable, FoundObject& found, RecordFile*& dir) {
  found.library = Get_Lib_Descr(library_id);
  if (!found.library) return Status::LibraryNotFound;
  dir = Open_Lib_btrv_file(*found.library, LibFile::kDir, Access::kRead);
  return dir ? Status::Ok : if_unopenable;
}

Status FindIn(RecordFile& dir, std::string_view name, int32_t key, LM_DIR_RECORD& record) {
  return key != 0 ? Get_Dir_By_Key(dir, key, record) : Get_Dir_By_Name(dir, name, record);
}

std::vector<int32_t> SearchOrder() {
  std::vector<int32_t> numbers;
  const std::string order = platform::ReadIni(CurrentProjectFile(), "project", "lib_order", "");
  for (const std::string_view token : platform::Tokens(order)) {
    if (const int32_t number = platform::LeadingInteger(token)) numbers.push_back(number);
  }
  return numbers;
}

Status ProjectLibraryIds(std::vector<int16_t>& ids) {
  const int32_t count = PCM_GET_LIBNO();
  if (count <= 0) return Status::NoLibraryGroup;
  ids.resize(static_cast<size_t>(count));
  if (GET_LIB_ORDER(ids.data(), count, nullptr) == count) return Status::Ok;

  std::vector<std::string> keys;
  LM_TRY(Project_Lib_Keys(keys));
  ids.clear();
  for (const std::string& key : keys) {
    const int32_t number = platform::LeadingInteger(key);
    if (std::in_range<int16_t>(number)) ids.push_back(static_cast<int16_t>(number));
  }
  return Status::Ok;
}

bool MeetsDemand(int16_t library_id, LibraryDemand demand) {
  std::array<char, kLmDirectorySize> directory{};
  CONFIG_PARAM_REC value{.type = project::kParamString, .text = directory.data(), .size = kLmDirectorySize};
  if (PCM_GET_CONFIG_PARAM("libraries", std::to_string(library_id).c_str(), &value, project::kParamString) !=
      1) {
    return false;
  }

  LM_LIBDIR_RECORD entry;
  const bool listed = Look_Up_Lib_Id(library_id, entry) == Status::Ok;
  if (demand == LibraryDemand::kListedAndComplete) {
    const LibState state = listed ? Lib_State(entry.path()) : LibState{};
    return state.listed && state.complete;
  }
  return listed ||
         Find_Lib_By_Path(directory[0] == '\0' ? Get_Project_Lib_Path() : directory.data()) != nullptr;
}

}  // namespace

Status Find_Object(int16_t& library_id, char* name, int32_t& key, FoundObject& found) {
  Trace_Print("Find_Object '%s' %ld(%d)", name, key, library_id);
  TraceLongName(name);

  Status status = Status::ObjectNotFound;
  for (const int32_t number : library_id != 0 ? std::vector<int32_t>{library_id} : SearchOrder()) {
    if (!std::in_range<int16_t>(number)) return Status::LibraryNotFound;
    RecordFile* dir = nullptr;
    LM_TRY(OpenDirectory(static_cast<int16_t>(number), Status::ObjectNotFound, found, dir));
    status = FindIn(*dir, TextOf(name), key, found.record);
    // After any other failure a later library's object of the same name would be the wrong answer.
    if (status != Status::KeyNotFound && status != Status::ObjectNotFound) break;
  }
  LM_TRY(status);

  library_id = found.library->id;
  key = found.record.key;
  if (name && *name == '\0') platform::CopyCut(found.record.name, {name, kLmNameSize});
  return Status::Ok;
}

Status FindByKey(int16_t library_id, int32_t key, Status if_unopenable, FoundObject& found) {
  RecordFile* dir = nullptr;
  LM_TRY(OpenDirectory(library_id, if_unopenable, found, dir));
  return Get_Dir_By_Key(*dir, key, found.record);
}

Status OpenAndFindByKey(int16_t library_id, int32_t key, FoundObject& found) {
  const LibHandle lib = Lib_Handle_Or_Open(library_id, Access::kRead);
  if (!lib) return Status::LibraryNotFound;
  found.library = lib->descr.get();
  return Get_Dir_By_Key(lib->dir(), key, found.record);
}

Status FindListedByKey(int16_t library_id, int32_t key, FoundObject& found) {
  LM_LIBDIR_RECORD entry;
  if (Look_Up_Lib_Id(library_id, entry) != Status::Ok) return Status::LibraryNotFound;
  return OpenAndFindByKey(library_id, key, found);
}

Status ForEachProjectLibrary(LibraryDemand demand, const std::function<Status(int16_t)>& visit) {
  std::vector<int16_t> ids;
  LM_TRY(ProjectLibraryIds(ids));
  for (const int16_t id : ids) {
    if (!MeetsDemand(id, demand)) continue;
    const Status status = visit(id);
    if (status == Status::EndOfFile) break;
    LM_TRY(status);
  }
  return Status::Ok;
}

Status BorrowedDirectory::Open(int16_t library_id) {
  descr_ = Get_Lib_Descr(library_id);
  if (!descr_) return Status::LibraryNotFound;
  lib_ = Get_Lib_Handle(library_id, Access::kRead);
  return lib_ ? Status::Ok : Open_Btrv_File(own_, *descr_, LibFile::kDir, records::Mode::kReadOnly);
}

extern "C" {

LM_STATUS LM_GET_OBJECT_ID(int16_t* library_id, char* name, int32_t* key) {
  return Export([&] {
    if (!library_id || !key) return Status::BadParameter;
    Trace_Print("get_OID - %s (%d)", name, *library_id);
    TraceLongName(name);
    FoundObject found;
    const Status status = Find_Object(*library_id, name, *key, found);
    return platform::EqualsNoCase(platform::TaskName(), "SE") ? Status::RefusedForCaller : status;
  });
}

}  // extern "C"

}  // namespace pexin::library
