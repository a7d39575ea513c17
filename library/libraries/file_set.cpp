#include "library/libraries/file_set.h"

#include <algorithm>
#include <set>

#include "library/core/directory.h"
#include "library/core/dos_file.h"
#include "library/core/file_swap.h"
#include "library/core/locks.h"
#include "library/core/open_libraries.h"
#include "platform/text.h"

namespace pexin::library {

Status CloseAndClaim(Lib_Descr& descr, std::shared_ptr<LibraryUse>& claim) {
  LM_TRY(Close_Lib(descr.id));
  return LibraryUse::Claim(descr, claim);
}

bool RefuseNetworkLayout(const Lib_Descr& descr) {
  const bool network = Lib_Layout_Test(descr) == LibLayout::kNetwork;
  if (network) Lm_Error(Status::NetworkLibrary, descr.path);
  return network;
}

bool AnyFileExists(const Lib_Descr& descr) {
  return std::ranges::any_of(kLibraryFiles, [&](LibFile file) {
    return File_Exists(Lib_File_Path(descr, file, LibLayout::kLocal));
  });
}

void Delete_Lib_Files(const Lib_Descr& descr) {
  const auto remove = [&descr](LibFile file) {
    if (const std::string path = Lib_File_Path(descr, file, LibLayout::kLocal); File_Exists(path))
      Remove_File(path);
  };
  AbandonSwap(descr);
  // The header goes last: it carries the locks, and while it is there an interrupted deletion can be
  // repeated.
  for (const LibFile file : kLibraryFiles) {
    if (file != LibFile::kHdr) remove(file);
  }
  remove(LibFile::kHdr);
}

Status ListSourceFiles(Lib_Descr& descr, std::vector<std::string>& names) {
  LM_TRY(Open_Lib(descr.id, Access::kRead));
  const LibHandle lib = Get_Lib_Handle(descr.id, Access::kRead);
  if (!lib) return Status::LibraryNotFound;
  std::set<std::string, platform::LessNoCase> seen;
  const Status status = WalkDirectory(lib->dir(), DirKey::kObjectKey, [&](const LM_DIR_RECORD& record) {
    if (record.source_name.position == 0) return Status::Ok;
    std::string name;
    LM_TRY(ReadSourceName(lib->records(LibFile::kMap), record, name));
    if (seen.insert(name).second && IsSourceName(descr, name) && File_Exists(descr.directory + name)) {
      names.push_back(name);
    }
    return Status::Ok;
  });
  const Status closed = Close_Lib(descr.id);
  return status != Status::Ok ? status : closed;
}

// A rename to another device is a copy, whose original stays until Keep().

Renames::~Renames() {
  platform::Guard([this] {
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
      File_Exists(step->from) ? Remove_File(step->to) : Rename_File(step->from, step->to);
    }
  });
}

Result<> Renames::Add(const std::string& from, const std::string& to) {
  const Result<> renamed = Rename_File(to, from);
  if (renamed) steps_.push_back({from, to});
  return renamed;
}

void Renames::Keep() {
  for (const Step& step : std::exchange(steps_, {})) {
    if (File_Exists(step.from)) Remove_File(step.from);
  }
}

}  // namespace pexin::library
