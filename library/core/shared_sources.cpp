#include "library/core/shared_sources.h"

#include "library/core/directory.h"
#include "library/core/dos_file.h"
#include "library/core/lib_files.h"
#include "library/core/library_list.h"
#include "library/core/locks.h"
#include "platform/file.h"

namespace pexin::library {
namespace {

bool InDirectory(const Lib_Descr& library, std::string_view directory) {
  return platform::EqualsNoCase(library.directory, directory) ||
         platform::SameFile(library.directory, directory);
}

// Adds the names that the library's objects give, or answers what kept them from being read. The caller may
// hold a claim on its own library, so waiting for another's could wait for ever.
Status AddNamesOf(Lib_Descr& library, std::set<std::string, platform::LessNoCase>& names) {
  std::shared_ptr<LibraryUse> use;
  LM_TRY(LibraryUse::EnterAtOnce(library, use));
  RecordFile dir;
  RecordFile map;
  LM_TRY(Open_Btrv_File(dir, library, LibFile::kDir, records::Mode::kReadOnly));
  LM_TRY(Open_Btrv_File(map, library, LibFile::kMap, records::Mode::kReadOnly));
  Transaction view;
  LM_TRY(view.Begin(dir));
  const Status walked = WalkDirectoryAsStored(dir, [&](const LM_DIR_RECORD& record) {
    if (record.source_name.length == 0) return Status::Ok;
    std::string name;
    LM_TRY(ReadSourceName(map, record, name));
    names.insert(std::move(name));
    return Status::Ok;
  });
  LM_TRY(walked);
  return view.Commit();
}

}  // namespace

void NamedSources::Read(std::string_view directory, const Lib_Descr* itself) {
  for (Lib_Descr* library : AllDescriptors()) {
    if (library->id == 0 || (itself && (library == itself || library->id == itself->id))) continue;
    if (!InDirectory(*library, directory)) continue;
    // A library whose files are gone names nothing.
    if (!File_Exists(Lib_File_Path(*library, LibFile::kDir, Lib_Layout_Test(*library)))) continue;
    if (AddNamesOf(*library, names_) != Status::Ok) unreadable_ = true;
  }
}

}  // namespace pexin::library
