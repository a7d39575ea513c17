#include "library/core/write_session.h"

#include "library/core/lib_files.h"
#include "library/core/library_list.h"

namespace pexin::library {

WriteSession::~WriteSession() {
  if (lock_ && !keep_open_) platform::Guard([this] { Close_Lib(descr_->id); });
}

Status WriteSession::Lock(int16_t library_id, WriteCheck check) {
  Lib_Descr* descr = Get_Lib_Descr(library_id);
  if (!descr) return Status::LibraryNotFound;
  if ((check == WriteCheck::kWritable && !Check_Lib_Writable(*descr)) ||
      (check == WriteCheck::kReadWrite && !Check_Lib_RW(*descr))) {
    return Status::WriteRefused;
  }
  LM_TRY(WriteLock::Take(descr, lock_));
  descr_ = descr->shared_from_this();
  return Status::Ok;
}

Status WriteSession::Open(int16_t library_id, WriteCheck check) {
  LM_TRY(Lock(library_id, check));
  LM_TRY(Open_Lib(library_id, Access::kWrite));
  lib_ = Get_Lib_Handle(library_id, Access::kWrite);
  return lib_ ? Status::Ok : Status::NoHandle;
}

}  // namespace pexin::library
