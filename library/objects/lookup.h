// Finding an object's directory record, in one library or in the current project's.
#pragma once

#include <cstdint>
#include <functional>

#include "library/core/directory.h"
#include "library/core/open_libraries.h"

namespace pexin::library {

struct FoundObject {
  Lib_Descr* library = nullptr;  // its directory file is open, with the cursor on the record
  LM_DIR_RECORD record;
};

// By key, or by name when the key is 0. Library 0 searches the project's `lib_order`, and stops at a library
// that is unknown (LibraryNotFound) or cannot be opened (ObjectNotFound). On success the library id and the
// key are written back, and an empty name receives the object's. `name` may be null.
Status Find_Object(int16_t& library_id, char* name, int32_t& key, FoundObject& found);

// By key in one library. The exports differ in what they answer when its directory cannot be opened.
Status FindByKey(int16_t library_id, int32_t key, Status if_unopenable, FoundObject& found);

// The same with all of the library's files opened; LibraryNotFound when they cannot be.
Status OpenAndFindByKey(int16_t library_id, int32_t key, FoundObject& found);

// The same again, but an id that the list does not hold is reported as such.
Status FindListedByKey(int16_t library_id, int32_t key, FoundObject& found);

enum class LibraryDemand { kListed, kListedAndComplete };

// Visits the project's libraries in their order, skipping those that fall short, until the visitor answers
// something other than Ok. That is returned, except that EndOfFile ends the walk with Ok. NoLibraryGroup for
// a project without libraries.
Status ForEachProjectLibrary(LibraryDemand demand, const std::function<Status(int16_t library_id)>& visit);

// A library's directory for the length of one call: that of the caller's table when the library is wholly
// open there, and otherwise opened for reading without entering the table.
class BorrowedDirectory {
 public:
  Status Open(int16_t library_id);

  RecordFile& file() { return lib_ ? lib_->dir() : own_; }
  Lib_Descr& descr() const { return *descr_; }
  // Null unless the library is open in the caller's table.
  lib_handle* lib() const { return lib_.get(); }

 private:
  Lib_Descr* descr_ = nullptr;
  LibHandle lib_;
  RecordFile own_;
};

}  // namespace pexin::library
