// The libraries that the calling application has open: at most 20, the oldest of which makes room for
// another. Readers open single files and leave them open; writers open all twelve.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "library/core/descriptor.h"
#include "library/core/record_file.h"
#include "platform/file.h"

namespace pexin::library {

// Asking for kWrite opens a library for reading all the same when its attribute does not allow writing.
enum class Access { kRead, kWrite };

// One open library. Whoever holds a handle can outlast its closing: the files then answer that they are not
// open.
struct lib_handle {
  static constexpr size_t kRecordFiles = 10;
  static constexpr size_t kFiles = 12;

  RecordFile& records(LibFile file) { return record_files.at(static_cast<size_t>(file)); }  // kDir to kFig
  RecordFile& dir() { return records(LibFile::kDir); }
  platform::File& data(LibFile file) { return data_files.at(static_cast<size_t>(file) - kRecordFiles); }
  platform::File& mod() { return data(LibFile::kMod); }
  platform::File& net() { return data(LibFile::kNet); }

  int16_t id = 0;
  std::shared_ptr<Lib_Descr> descr;
  std::shared_ptr<LibraryUse> use;
  std::array<RecordFile, kRecordFiles> record_files;
  std::array<platform::File, kFiles - kRecordFiles> data_files;
  std::array<bool, kFiles> writable{};
};
using LibHandle = std::shared_ptr<lib_handle>;

// Opens all twelve files, unless they are open as wanted.
Status Open_Lib(int16_t id, Access access);

// Null unless the library is wholly open; one that is open in part is closed. Files are reopened for writing
// as needed, which loses their cursors.
LibHandle Get_Lib_Handle(int16_t id, Access access);

// Null after a message.
LibHandle Lib_Handle_Or_Open(int16_t id, Access access);

// One file, opened when needed; null after a message. The pointer lasts until the library is closed, which
// opening another library can do.
RecordFile* Open_Lib_btrv_file(Lib_Descr& descr, LibFile file, Access access);
platform::File* Open_Lib_dos_file(Lib_Descr& descr, LibFile file, Access access);

// The file when it is open already, else null.
RecordFile* Open_Block_Of(int16_t id, LibFile file);

// Ok for a library that is not open. All files are closed even when one fails.
Status Close_Lib(int16_t id);

// Closes up to that many libraries, the oldest first, and stops at a failure.
inline constexpr size_t kMaxOpenLibraries = 20;
Status Open_Lib_Table_Close(size_t count);

}  // namespace pexin::library
