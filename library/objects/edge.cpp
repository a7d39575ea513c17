/*
 * Moves names and bytes between the library manager and the raw pointers of its callers, and
 * checks or upper-cases the names that come in. Blocks handed out are filled by the same copy that
 * serves callers' own buffers.
 */
#include "library/objects/edge.h"

#include <algorithm>

#include "library/core/messages.h"
#include "platform/text.h"

namespace pexin::library {
namespace {

// The field size counts the closing zero: 24 characters fit, 25 are too many.
bool IsTooLong(std::string_view name) { return name.size() >= kLmNameSize; }

}  // namespace

// The buffer must hold all the bytes, as nothing here can check it.
void CopyOut(platform::ByteSpan bytes, void* buffer) {
  std::ranges::copy(bytes, static_cast<uint8_t*>(buffer));
}

Status HandOut(platform::ByteSpan bytes, void*& block) {
  // Cleared first, so the caller finds null after a failure too.
  block = nullptr;
  if (bytes.empty()) return Status::Ok;
  block = Alloc_Zeroed(bytes.size());
  if (!block) return Status::NoMemory;
  CopyOut(bytes, block);
  return Status::Ok;
}

void PutName(std::string_view name, char* field) {
  // The field is cleared before the copy, so the name must not lie inside it. A longer name is
  // cut.
  std::fill_n(field, kLmNameSize, '\0');
  platform::CopyCut(name, {field, kLmNameSize});
}

void UpperInPlace(char* text) { UpperInPlace({text, platform::TextOf(text).size()}); }

void UpperInPlace(std::span<char> field) {
  for (char& c : field.first(platform::FieldText(field).size())) {
    // Only a character that changes is written, so text already in upper case is never written to.
    if (c != platform::ToUpper(c)) c = platform::ToUpper(c);
  }
}

void TraceLongName(const char* name) {
  if (IsTooLong(platform::TextOf(name))) Trace_Print("Bad parameter passed - %s", name);
}

Status RefuseLongName(const char* name) { return RefuseLongName(platform::TextOf(name)); }

Status RefuseLongName(std::string_view name) {
  return IsTooLong(name) ? Lm_Error(Status::BadParameter) : Status::Ok;
}

}  // namespace pexin::library
