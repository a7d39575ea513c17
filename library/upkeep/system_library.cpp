// Turning a library into a system library, whose id travels with it in its header.

#include "library/core/lib_files.h"
#include "library/core/library_list.h"
#include "library/core/messages.h"
#include "library/core/write_session.h"
#include "library/objects/component_list.h"
#include "platform/text.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

// The header and the list change together or not at all.
Status SetIdentity(Lib_Descr& library, int16_t new_id) {
  RecordFile file;
  LM_TRY(BB_OPEN_HDR(file, library, records::Mode::kNormal));
  LM_HDR_RECORD before;
  const Status status = ReadHeader(file, before);
  // A file without a header record reads as end of file, which is reported as a bad library file.
  LM_TRY(status == Status::EndOfFile ? Lm_Error(Status::BadFile, library.path) : status);

  LM_HDR_RECORD header = before;
  header.id = new_id;
  header.access = kLmReadShared;
  LM_TRY(UpdateHeader(file, header));
  // The header is already written at this point. If the list does not take the entry, `before`
  // supplies the old id and access to put back.
  if (Update_Lib_Entry({new_id, library.directory, library.name, kLmReadShared})) return Btrv_Close(file);
  UpdateHeader(file, before);
  return Lm_Error(Status::BadFile, ProductIniPath());
}

Status MakeSystemLibrary(const char* path, int16_t new_id) {
  if (platform::TextOf(path).empty()) return Status::EmptyLibraryPath;
  Trace_Print("LM_Set_Sys_Attr_And_ID for '%s' - ID -'%d'", path, new_id);
  if (new_id <= 0) return Lm_Error(Status::BadParameter);
  int16_t listed_id = 0;
  LM_GET_LIB_ID(path, &listed_id);
  WriteSession session;
  LM_TRY(session.Lock(listed_id, WriteCheck::kNone));
  // An id listed for another library is refused before anything is closed or written. The
  // library's own id passes, so the call can be repeated with the same id.
  if (const std::string other = ListedPath(new_id); new_id != listed_id && !other.empty()) {
    return Lm_Error(Status::AlreadyAttached, other);
  }
  LM_TRY(Close_Lib(listed_id));
  LM_TRY(SetIdentity(session.descr(), new_id));
  // Comes last, since the component list is written for the new id that the header and the library
  // list hold by now.
  return UpdateComponentList(session.descr().path, new_id);
}

}  // namespace

extern "C" LM_STATUS LM_SET_SYS_ATTR_AND_ID(const char* path, int16_t new_id) {
  return Export([&] { return MakeSystemLibrary(path, new_id); });
}

}  // namespace pexin::library
