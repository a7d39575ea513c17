// What an object is, where a model's parts lie, and access to the two data files.

#include "library/core/dos_file.h"
#include "library/core/lib_files.h"
#include "library/core/library_list.h"
#include "library/objects/edge.h"
#include "library/objects/lookup.h"
#include "library/objects/parts.h"
#include "platform/text.h"
#include "shared/library.h"
#include "shared/project.h"

namespace pexin::library {
namespace {

using platform::TextOf;

Status GetObjectType(int16_t library_id, int32_t key, LM_OBJ_TYPE* type) {
  FoundObject found;
  LM_TRY(FindByKey(library_id, key, Status::DiskError, found));
  Give(type, ObjectType(found.record));
  return Status::Ok;
}

// Neither opens nor closes anything in the caller's table, so the caller's file handles stay good.
Status HasNetlist(int16_t library_id, int32_t key, int16_t* has_netlist) {
  Lib_Descr* library = Get_Lib_Descr(library_id);
  if (!library) return Status::LibraryNotFound;
  RecordFile own;
  RecordFile* dir = Open_Block_Of(library_id, LibFile::kDir);
  if (!dir) LM_TRY(Open_Btrv_File(own, *library, LibFile::kDir, records::Mode::kReadOnly));
  LM_DIR_RECORD record;
  LM_TRY(Get_Dir_By_Key(dir ? *dir : own, key, record));
  // A netlist that was stored empty has an offset and no length.
  if (record.netlist.position == 0 && record.netlist.length != 0) return Lm_Error(Status::InconsistentPart);
  Give(has_netlist, record.netlist.length != 0 ? 1 : 0);
  return Status::Ok;
}

struct Model {
  LM_MODEL_KIND kind = kLmModelNotFound;
  LM_DIR_RECORD record;

  bool found() const { return kind != kLmModelNotFound && kind != kLmModelNoLibrary; }
};

LM_MODEL_KIND KindOf(const LM_DIR_RECORD& record) {
  if (record.netlist.length != 0) return kLmModelNetlist;
  return static_cast<LM_MODEL_KIND>(kLmModelPlain |
                                    (record.initial_state.position != 0 ? kLmModelHasInitialState : 0) |
                                    (record.screen.position != 0 ? kLmModelHasScreen : 0) |
                                    (record.source_name.position != 0 ? kLmModelHasSource : 0));
}

// Ok when the search may go on in another library, EndOfFile when it is over.
Status SearchLibrary(int16_t library_id, std::string_view name, Model& model) {
  Lib_Descr* library = Get_Lib_Descr(library_id);
  if (!library) model.kind = kLmModelNoLibrary;
  RecordFile* dir = library ? Open_Lib_btrv_file(*library, LibFile::kDir, Access::kRead) : nullptr;
  if (!dir) return Status::EndOfFile;
  const Status status = Get_Dir_By_Name(*dir, name, model.record);
  if (status == Status::KeyNotFound) return Status::Ok;
  LM_TRY(status);
  model.kind = KindOf(model.record);
  return Status::EndOfFile;
}

// A project search leaves the id of the last library searched, with or without a hit.
Status FindModel(int16_t& library_id, std::string_view name, Model& model) {
  if (library_id != 0) {
    const Status status = SearchLibrary(library_id, name, model);
    return status == Status::EndOfFile ? Status::Ok : status;
  }
  // Callers know this answer for an installation without a projects directory.
  if (PCM_GET_LIBNO() < 0) return Lm_Error(Status::NoMemory);
  const Status status = ForEachProjectLibrary(LibraryDemand::kListed, [&](int16_t id) {
    library_id = id;
    return SearchLibrary(id, name, model);
  });
  if (status != Status::NoLibraryGroup) return status;
  model.kind = kLmModelNoLibrary;
  return Status::Ok;
}

struct ModelOutputs {
  int32_t* key;
  int32_t* model_offset;
  int32_t* model_size;
  int32_t* netlist_offset;
  int32_t* netlist_size;
  LM_MODEL_KIND* kind;
  int16_t* generic_descriptors_size;
  int16_t* generic_values_size;
  int32_t* numbering_position;
  int32_t* loading_position;
  int32_t* attribute;
};

Status GetModelInfo(int16_t& library_id, std::string_view name, const ModelOutputs& out) {
  Model model;
  LM_TRY(FindModel(library_id, name, model));
  Give(out.kind, model.kind);
  if (!model.found()) return Status::Ok;

  const LM_DIR_RECORD& record = model.record;
  Give(out.key, record.key);
  Give(out.model_offset, record.model.position);
  Give(out.model_size, record.model.length);
  Give(out.netlist_offset, record.netlist.position);
  Give(out.netlist_size, record.netlist.length);
  Give(out.generic_descriptors_size, static_cast<int16_t>(record.generic_descriptors.length));
  Give(out.generic_values_size, static_cast<int16_t>(record.generic_values.length));
  Give(out.numbering_position, record.pin_numbering.position);
  Give(out.loading_position, record.loading.position);
  Give(out.attribute, record.attribute);
  return Status::Ok;
}

Status OpenDataFile(int16_t library_id, LibFile which, platform::File*& file) {
  Lib_Descr* library = Get_Lib_Descr(library_id);
  if (!library) return Status::LibraryNotFound;
  file = Open_Lib_dos_file(*library, which, Access::kRead);
  return file ? Status::Ok : Status::DiskError;
}

// Straight into the caller's buffer.
Status GetModelData(int16_t library_id, int32_t offset, int32_t size, void* buffer) {
  Trace_Print("get_model_data %d", library_id);
  platform::File* mod = nullptr;
  LM_TRY(OpenDataFile(library_id, LibFile::kMod, mod));
  if (const Result<int64_t> moved = Set_File_Position(*mod, offset); !moved) return BareStatus(moved.error());
  Status status = CheckRange(*mod, offset, size);
  if (status == Status::Ok)
    status = ReadAt(*mod, offset, {static_cast<uint8_t*>(buffer), static_cast<size_t>(size)});
  if (status != Status::Ok) Trace_Print("get model data");
  return status;
}

Status OpenNetlistFile(int16_t library_id, platform::File*& net) {
  Trace_Print("get netlist -%d", library_id);
  return OpenDataFile(library_id, LibFile::kNet, net);
}

bool Copy_Netlist_Bytes(int16_t library_id, PartRef netlist, std::string_view path) {
  platform::File* net = nullptr;
  if (OpenNetlistFile(library_id, net) != Status::Ok ||
      CheckRange(*net, netlist.position, netlist.length) != Status::Ok) {
    return false;
  }
  Result<platform::File> file = Create_Dos_File(path);
  return file &&
         CopyThroughTransferBuffer(*net, netlist.position, netlist.length,
                                   [&](ByteSpan piece) { return Write_Block(*file, piece); }) &&
         file->Close();
}

bool WriteNetlistFile(int16_t library_id, const char* name, std::string_view path) {
  PartRef netlist;
  const bool searched = LM_GET_MODEL_NETLIST_INFO(&library_id, name, nullptr, nullptr, nullptr,
                                                  &netlist.position, &netlist.length, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr) == kLmOk;
  if (searched && netlist.length == 0) return false;
  const bool written = searched && Copy_Netlist_Bytes(library_id, netlist, path);
  LM_CLOSE_FILES();
  return written;
}

}  // namespace

extern "C" {

LM_STATUS LM_GET_OBJECT_TYPE(int16_t library_id, int32_t key, LM_OBJ_TYPE* type) {
  return Export([&] {
    Trace_Print("get_object_type %ld(%d)", key, library_id);
    return GetObjectType(library_id, key, type);
  });
}

LM_STATUS LM_GET_OBJECT_TYPE_EX(int16_t* library_id, char* name, LM_OBJ_TYPE* type) {
  return Export([&] {
    if (!library_id) return Status::BadParameter;
    int32_t key = 0;
    Trace_Print("get_object_type %ld(%d)", key, *library_id);
    LM_TRY(RefuseLongName(name));
    FoundObject found;
    LM_TRY(Find_Object(*library_id, name, key, found));
    Give(type, ObjectType(found.record));
    return Status::Ok;
  });
}

LM_STATUS LM_IF_BLOCK(int16_t library_id, int32_t key, int16_t* has_netlist) {
  return Export([&] { return HasNetlist(library_id, key, has_netlist); });
}

LM_STATUS LM_GET_MODEL_INFO(int16_t* library_id, char* name, int32_t* key, int32_t* model_offset,
                            int32_t* model_size, int32_t* netlist_offset, LM_MODEL_KIND* kind,
                            int16_t* generic_descriptors_size, int16_t* generic_values_size,
                            int32_t* numbering_position, int32_t* loading_position, int32_t* attribute) {
  return Export([&] {
    if (!library_id) return Status::BadParameter;
    Trace_Print("get_model_info %s(%d)", name, *library_id);
    TraceLongName(name);
    if (*library_id != 0 && key && *key != 0 && name && *name == '\0') {
      FoundObject named;
      LM_TRY(Find_Object(*library_id, name, *key, named));
    }
    return GetModelInfo(
        *library_id, TextOf(name),
        {key, model_offset, model_size, netlist_offset, nullptr, kind, generic_descriptors_size,
         generic_values_size, numbering_position, loading_position, attribute});
  });
}

LM_STATUS LM_GET_MODEL_NETLIST_INFO(int16_t* library_id, const char* name, int32_t* key,
                                    int32_t* model_offset, int32_t* model_size, int32_t* netlist_offset,
                                    int32_t* netlist_size, LM_MODEL_KIND* kind,
                                    int16_t* generic_descriptors_size, int16_t* generic_values_size,
                                    int32_t* numbering_position, int32_t* loading_position,
                                    int32_t* attribute) {
  return Export([&] {
    if (!library_id) return Status::BadParameter;
    Trace_Print("get_model_netlist_info %s(%d)", name, *library_id);
    LM_TRY(RefuseLongName(name));
    if (*library_id != 0) Trace_Print("gmni 2-  %s(%d)", name, *library_id);
    return GetModelInfo(
        *library_id, TextOf(name),
        {key, model_offset, model_size, netlist_offset, netlist_size, kind, generic_descriptors_size,
         generic_values_size, numbering_position, loading_position, attribute});
  });
}

LM_STATUS LM_GET_MODEL_DATA(int16_t library_id, int32_t offset, int32_t size, void* buffer, const void*,
                            int16_t) {
  return Export(
      [&] { return buffer ? GetModelData(library_id, offset, size, buffer) : Status::BadParameter; });
}

int16_t LM_GET_MOD_HANDLE(int16_t library_id) {
  return platform::Guard<int16_t>(kLmLibraryNotFound, [&] {
    const LibHandle lib = Get_Lib_Descr(library_id) ? Lib_Handle_Or_Open(library_id, Access::kRead) : nullptr;
    return lib ? lib->mod().handle() : kLmLibraryNotFound;
  });
}

LM_STATUS LM_GET_NETLIST(int16_t library_id, int16_t* handle) {
  return Export([&] {
    platform::File* net = nullptr;
    LM_TRY(OpenNetlistFile(library_id, net));
    Give(handle, net->handle());
    return Status::Ok;
  });
}

int16_t LM_GET_NETLIST_FILE(int16_t library_id, const char* name, const char* path) {
  return platform::Guard<int16_t>(0, [&]() -> int16_t {
    if (const Status refusal = RefuseLongName(name); refusal != Status::Ok)
      return static_cast<int16_t>(refusal);
    return WriteNetlistFile(library_id, name, TextOf(path)) ? 1 : 0;
  });
}

}  // extern "C"

}  // namespace pexin::library
