#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "library/core/locks.h"
#include "library/core/open_libraries.h"

namespace pexin::library {

enum class WriteCheck {
  kNone,
  kWritable,   // Check_Lib_Writable
  kReadWrite,  // Check_Lib_RW
};

// The frame of a call that writes one library. At the end of its life the library is closed and unlocked.
//
//   WriteSession session;
//   LM_TRY(session.Open(library_id));
//   LM_TRY(Get_Dir_By_Key(session.lib().dir(), key, record));
class WriteSession {
 public:
  WriteSession() = default;
  WriteSession(const WriteSession&) = delete;
  WriteSession& operator=(const WriteSession&) = delete;
  ~WriteSession();

  // Finds the library (LibraryNotFound), checks it (WriteRefused) and takes its write lock (Locked when
  // another process keeps it too long). For calls that then open the files that they need themselves.
  Status Lock(int16_t library_id, WriteCheck check = WriteCheck::kWritable);

  // Lock, then Open_Lib for writing, whose failure is returned.
  Status Open(int16_t library_id, WriteCheck check = WriteCheck::kWritable);

  // Leaves the library in the caller's table.
  void KeepOpen() { keep_open_ = true; }

  // After a successful Lock or Open.
  Lib_Descr& descr() const { return *descr_; }
  // After a successful Open.
  lib_handle& lib() const { return *lib_; }

 private:
  std::shared_ptr<Lib_Descr> descr_;
  std::optional<WriteLock> lock_;
  LibHandle lib_;
  bool keep_open_ = false;
};

}  // namespace pexin::library
