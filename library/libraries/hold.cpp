// A caller's hold on a library: its write lock, kept across calls, so that a look-up and the writes that
// depend on it are one step for every other process.

#include <map>
#include <vector>

#include "library/core/library_list.h"
#include "library/core/locks.h"
#include "library/core/messages.h"
#include "shared/library/libraries.h"

namespace pexin::library {
namespace {

std::map<int16_t, std::vector<WriteLock>>& Holds() {
  static std::map<int16_t, std::vector<WriteLock>> holds;
  return holds;
}

Status Hold(int16_t library_id) {
  Lib_Descr* descr = Get_Lib_Descr(library_id);
  if (!descr) return Status::LibraryNotFound;
  std::optional<WriteLock> lock;
  LM_TRY(WriteLock::Take(descr, lock));
  Holds()[library_id].push_back(std::move(*lock));
  return Status::Ok;
}

Status Release(int16_t library_id) {
  const auto held = Holds().find(library_id);
  if (held == Holds().end()) return Status::BadParameter;
  held->second.pop_back();
  if (held->second.empty()) Holds().erase(held);
  return Status::Ok;
}

}  // namespace

extern "C" {

LM_STATUS LM_HOLD_LIB(int16_t library_id, int16_t hold) {
  return Export([&] { return hold != 0 ? Hold(library_id) : Release(library_id); });
}

}  // extern "C"

}  // namespace pexin::library
