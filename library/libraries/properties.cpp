// A library's label, access attribute, comment and layout.

#include <algorithm>

#include "library/core/dos_file.h"
#include "library/core/lib_files.h"
#include "library/core/library_list.h"
#include "library/core/locks.h"
#include "library/core/open_libraries.h"
#include "library/libraries/file_set.h"
#include "library/libraries/write_probe.h"
#include "platform/text.h"
#include "shared/library/libraries.h"

namespace pexin::library {
namespace {

// The caller's array must have room for the whole label of the header. It is written only after
// the header has been read, so it stays untouched on failure.
Status GetLabel(int16_t id, int32_t* label) {
  Lib_Descr* descr = Get_Lib_Descr(id);
  if (!descr) return Status::LibraryNotFound;
  RecordFile* file = Open_Lib_btrv_file(*descr, LibFile::kHdr, Access::kRead);
  if (!file) return Status::ObjectNotFound;
  LM_HDR_RECORD header;
  LM_TRY(ReadHeader(*file, header));
  std::ranges::copy(header.label, label);
  return Status::Ok;
}

// Sets one field of the header and of the descriptor. The lock rules out a conflict with another writer.
template <typename T>
Status SetProperty(Lib_Descr& descr, T LM_HDR_RECORD::*stored, T Lib_Descr::*cached, const T& value) {
  std::optional<WriteLock> lock;
  LM_TRY(WriteLock::Take(descr, lock));
  RecordFile file;
  LM_TRY(BB_OPEN_HDR(file, descr, records::Mode::kNormal));
  LM_HDR_RECORD header;
  // The update writes the whole record, so the read must come after the lock. An earlier read
  // could put old values of the other fields back.
  LM_TRY(ReadHeader(file, header));
  header.*stored = value;
  LM_TRY(UpdateHeader(file, header));
  // Reached only when the file has the new value; a failed read or update leaves the descriptor as
  // it was.
  descr.*cached = value;
  return Btrv_Close(file);
}

Status ChangeAccess(int16_t id, int16_t access) {
  Lib_Descr* descr = Get_Lib_Descr(id);
  if (!descr) return Status::LibraryNotFound;
  // When the probe fails, only the descriptor becomes read-only. The header keeps its stored
  // access and the requested value is dropped.
  if (!ProbeWriting(Lib_File_Path(*descr, LibFile::kFlg))) {
    descr->access = kLmReadOnly;
    return Lm_Error(Status::NoPrivilege, descr->path);
  }
  return SetProperty(*descr, &LM_HDR_RECORD::access, &Lib_Descr::access, access);
}

Status ChangeComment(int16_t id, std::string_view comment) {
  Lib_Descr* descr = Get_Lib_Descr(id);
  if (!descr) return Status::LibraryNotFound;
  if (!Check_Lib_Writable(*descr)) return Status::WriteRefused;
  // One place is kept back from the field size: a comment of exactly kLmLibraryCommentSize
  // characters loses its last one, a shorter one is kept whole.
  const std::string kept(comment.substr(0, kLmLibraryCommentSize - 1));
  return SetProperty(*descr, &LM_HDR_RECORD::comment, &Lib_Descr::comment, kept);
}

// The files whose place depends on the layout.
constexpr auto kMovableFiles = std::span(kLibraryFilesAndList).subspan<1>();

bool PlacesAreFree(const Lib_Descr& descr, LibLayout layout) {
  bool free = true;
  for (const LibFile file : kMovableFiles) {
    const std::string path = Lib_File_Path(descr, file, layout);
    // MoveFiles renames into these directories, so they must exist before it runs. They stay even
    // if a clash then stops the change.
    if (layout == LibLayout::kNetwork) platform::MakeDirectory(DirectoryOf(path));
    if (!File_Exists(path)) continue;
    Lm_Info(Status::LayoutClash, path);
    free = false;
  }
  return free;
}

// Tries every file, so that the user learns of all that are in the way, and then keeps all moves or none.
bool MoveFiles(const Lib_Descr& descr, LibLayout layout) {
  Renames renames;
  bool moved = true;
  for (const LibFile file : kMovableFiles) {
    const std::string from = Lib_File_Path(descr, file);
    const std::string to = Lib_File_Path(descr, file, layout);
    // These two files are optional, so a missing one is no failure.
    if ((file == LibFile::kSyn || file == LibFile::kAcl) && !File_Exists(from)) continue;
    // A component list that cannot be moved is passed over without a message, and the other moves
    // are still kept.
    if (renames.Add(from, to) || file == LibFile::kAcl) continue;
    ShowFormatted(Kind::kError, Status::CannotRename, from, to);
    moved = false;
  }
  if (moved) renames.Keep();
  return moved;
}

bool ChangeLayout(Lib_Descr& descr, LibLayout layout) {
  if (Lib_Layout_Test(descr) == layout) return true;
  std::shared_ptr<LibraryUse> claim;
  // The order matters: the library is closed and claimed first, then the new places are checked,
  // and files move only if all are free.
  if (CloseAndClaim(descr, claim) != Status::Ok || !PlacesAreFree(descr, layout) ||
      !MoveFiles(descr, layout)) {
    Lm_Error(Status::LayoutChangeFailed, descr.path);
    return false;
  }
  // MoveFiles finds the old places through the descriptor's own layout, so this may change only
  // after the moves.
  descr.layout = layout;
  Lm_Log(layout == LibLayout::kNetwork ? "Library '%s' changed to network version"
                                       : "Library '%s' changed to normal wersion",
         descr.path);
  return true;
}

}  // namespace

extern "C" {

LM_STATUS LM_LIBRARY_LABEL(int16_t library_id, int32_t* label) {
  return Export([&] { return label ? GetLabel(library_id, label) : Status::BadParameter; });
}

LM_STATUS LM_CHANGE_ACS_MODE(int16_t library_id, int16_t access, const void*) {
  return Export([&] { return ChangeAccess(library_id, access); });
}

LM_STATUS LM_CHANGE_LIB_COMMENT(int16_t library_id, const char* comment) {
  return Export([&] { return ChangeComment(library_id, platform::TextOf(comment)); });
}

LM_STATUS LM_CHECK_PRIVILEGE(const char* path) {
  return Export([&] {
    // The path comes without an extension. A null path gives NoPrivilege too, not BadParameter.
    return path && ProbeWriting(std::string(path).append(Extension(LibFile::kFlg))) ? Status::Ok
                                                                                    : Status::NoPrivilege;
  });
}

int16_t LM_IS_LIB_MULTI(int16_t library_id) {
  return platform::Guard<int16_t>(0, [&] {
    const Lib_Descr* descr = library_id != 0 ? Get_Lib_Descr(library_id) : nullptr;
    return descr && Lib_Layout_Test(*descr) == LibLayout::kNetwork;
  });
}

// Gives kLmLibraryNotFound for an unknown id, 1 when the library has the wanted layout, even if it
// had it before, and 0 when the change failed.
int16_t LM_CHANGE_LIB(int16_t library_id, int16_t to_network) {
  return platform::Guard<int16_t>(0, [&]() -> int16_t {
    Lib_Descr* descr = Get_Lib_Descr(library_id);
    if (!descr) return kLmLibraryNotFound;
    return ChangeLayout(*descr, to_network ? LibLayout::kNetwork : LibLayout::kLocal);
  });
}

}  // extern "C"

}  // namespace pexin::library
