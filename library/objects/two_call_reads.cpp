// Screen descriptions and technology lists: one call reads and tells the size, a second copies. What lies
// between the two is held for the process, and is replaced by the next size call.

#include <algorithm>
#include <utility>
#include <vector>

#include "library/core/messages.h"
#include "library/objects/edge.h"
#include "library/objects/lookup.h"
#include "library/objects/parts.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

template <typename Element>
class PendingRead {
 public:
  void Hold(std::vector<Element> elements) { elements_ = std::move(elements); }

  // Copies no more than is held, and forgets it.
  void Fetch(int16_t count, void* buffer) {
    const std::vector<Element> held = std::exchange(elements_, {});
    const size_t wanted = static_cast<uint16_t>(count);
    if (buffer) std::copy_n(held.begin(), std::min(wanted, held.size()), static_cast<Element*>(buffer));
  }

 private:
  std::vector<Element> elements_;
};

constinit PendingRead<uint8_t> pending_screen;
constinit PendingRead<LM_TECH_ENTRY> pending_technologies;

Status ReadScreenDescription(int16_t library_id, int32_t key, int16_t& size) {
  size = 0;
  pending_screen.Hold({});
  FoundObject found;
  LM_TRY(FindListedByKey(library_id, key, found));
  const PartRef part = found.record.screen;
  if (part.position != 0 && part.length != 0) Trace_Print("Get_ise %ld, %d", part.position, part.length);
  // A file without data gives an empty record, which reads as no bytes.
  Bytes screen;
  if (part.length != 0 || part.position == 0)
    LM_TRY(ReadRecordPart(*found.library, LibFile::kVis, part, screen));
  size = static_cast<int16_t>(screen.size());
  pending_screen.Hold(std::move(screen));
  return Status::Ok;
}

Status ReadTechnologyList(int16_t library_id, int32_t key, int16_t& count) {
  Trace_Print("LM_Get_Technology_List_Size %ld(%d)", key, library_id);
  pending_technologies.Hold({});
  FoundObject found;
  LM_TRY(FindByKey(library_id, key, Status::ObjectNotFound, found));
  count = 0;
  RecordFile& dir = *Open_Block_Of(library_id, LibFile::kDir);

  std::vector<LM_TECH_ENTRY> entries;
  LM_DIR_RECORD other;
  Status status = Get_Dir_By_Model_Ref(dir, found.record.model_reference, other);
  while (status == Status::Ok && other.model_reference == found.record.model_reference) {
    if (other.generic_values.position != found.record.generic_values.position) {
      PutName(other.name, entries.emplace_back(LM_TECH_ENTRY{.key = other.key}).name);
    }
    status = GetNextDir(dir, DirKey::kModelReference, other);
  }
  if (status != Status::EndOfFile) LM_TRY(status);
  if (!std::in_range<int16_t>(entries.size())) return Status::BufferLength;
  count = static_cast<int16_t>(entries.size());
  pending_technologies.Hold(std::move(entries));
  return Status::Ok;
}

}  // namespace

extern "C" {

LM_STATUS LM_GET_SCREEN_DESCR_SIZE(int16_t library_id, int32_t key, int16_t* size) {
  return Export([&] { return size ? ReadScreenDescription(library_id, key, *size) : Status::BadParameter; });
}

LM_STATUS LM_GET_SCREEN_DESCR(int16_t size, void* buffer) {
  pending_screen.Fetch(size, buffer);
  return kLmOk;
}

LM_STATUS LM_GET_TECHNOLOGY_LIST_SIZE(int16_t library_id, int32_t key, int16_t* count) {
  return Export([&] { return count ? ReadTechnologyList(library_id, key, *count) : Status::BadParameter; });
}

LM_STATUS LM_GET_TECHNOLOGY_LIST(int16_t count, LM_TECH_ENTRY* entries) {
  pending_technologies.Fetch(std::max<int16_t>(count, 0), entries);
  return kLmOk;
}

}  // extern "C"

}  // namespace pexin::library
