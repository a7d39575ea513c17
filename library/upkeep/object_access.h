// The ways in which upkeep takes hold of libraries for one call. Each keeps the written library locked for
// its whole life.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "library/core/directory.h"
#include "library/core/write_session.h"

namespace pexin::library {

// An object of a library that is wholly open, and stays so.
class WritableObject {
 public:
  // Leaves the directory's cursor on the record.
  Status Take(int16_t library_id, int32_t key, WriteCheck check);
  lib_handle& lib() const { return *lib_; }

  LM_DIR_RECORD record;

 private:
  WriteSession session_;
  LibHandle lib_;
};

// An object in a directory file that is opened for this call alone, whatever the library's access attribute.
// The library is closed in the caller's table first.
class SoleObject {
 public:
  // Leaves the cursor on the record.
  Status Take(int16_t library_id, int32_t key, WriteCheck check, records::Mode mode = records::Mode::kNormal);
  Lib_Descr& descr() const { return session_.descr(); }
  RecordFile& dir() { return dir_; }

  LM_DIR_RECORD record;

 private:
  WriteSession session_;
  RecordFile dir_;
};

// The same for reading, which needs no lock.
Status OpenSoleDirectory(int16_t library_id, RecordFile& dir);

// The two libraries of a copy, which may be one. They are closed at the end unless they are kept open.
class LibraryPair {
 public:
  LibraryPair() = default;
  LibraryPair(const LibraryPair&) = delete;
  LibraryPair& operator=(const LibraryPair&) = delete;
  ~LibraryPair();

  Status Open(int16_t source_id, int16_t destination_id, WriteCheck check);
  void KeepOpen() { close_ = false; }

  lib_handle& source() const { return *source_; }
  lib_handle& destination() const { return *destination_; }

 private:
  WriteSession session_;
  LibHandle source_;
  LibHandle destination_;
  bool close_ = false;
};

// All objects with this one's model block, itself included, the oldest first.
Status ReadModelSharers(RecordFile& dir, const LM_DIR_RECORD& object, std::vector<LM_DIR_RECORD>& sharers);

// LibraryNotFound, after the message for a library that cannot be opened.
Status RequireListed(int16_t library_id);

// BadParameter, after its message, for a name that no object can have.
Status RequireName(const char* name);

// Ok when no object has the name, else `if_taken`. The cursor moves only then.
Status RequireFreeName(RecordFile& dir, std::string_view name, Status if_taken);

}  // namespace pexin::library
