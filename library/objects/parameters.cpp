// Reading and setting one entry of an object's attribute list.

#include <array>
#include <optional>
#include <string>

#include "library/core/library_list.h"
#include "library/core/locks.h"
#include "library/core/messages.h"
#include "library/objects/edge.h"
#include "library/objects/lookup.h"
#include "library/param_list/param_list.h"
#include "platform/text.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

using platform::TextOf;

bool GetParameter(int16_t library_id, std::string_view object, std::string_view parameter, char* value) {
  if (object.size() >= kLmNameSize) {
    Lm_Error(Status::BadParameter, object);
    return false;
  }
  const Param_List list(library_id, object);
  const Param_Entry* entry = list.Find_Entry("", parameter);
  return entry && value && platform::CopyWhole(entry->value, {value, kLmParameterSize});
}

Lib_Descr* LibraryOf(int16_t library_id, std::string_view object) {
  if (library_id != 0) return Get_Lib_Descr(library_id);
  std::array<char, kLmNameSize> name{};
  PutName(object, name.data());
  int32_t key = 0;
  FoundObject found;
  return Find_Object(library_id, name.data(), key, found) == Status::Ok ? found.library : nullptr;
}

bool SetParameter(int16_t library_id, std::string_view object, std::string_view parameter,
                  std::string_view value) {
  // Held from the read to the write, so that another process's change in between is not lost.
  std::optional<WriteLock> lock;
  if (Lib_Descr* library = LibraryOf(library_id, object);
      library && WriteLock::Take(library, lock) != Status::Ok)
    return false;

  Param_List list(library_id, object);
  Param_Entry entry{.name = std::string(parameter), .value = std::string(value)};
  if (const Param_Entry* stored = list.Find_Entry("", parameter)) {
    entry.name_display = stored->name_display;
    entry.value_display = stored->value_display;
  }
  list.Put_Entry(entry);
  return list.Save();
}

}  // namespace

extern "C" {

int16_t LM_GET_OBJECT_PARAMETER(int16_t library_id, const char* object_name, const char* parameter,
                                char* value) {
  return platform::Guard<int16_t>(
      0, [&] { return GetParameter(library_id, TextOf(object_name), TextOf(parameter), value); });
}

int16_t LM_SET_OBJECT_PARAMETER(int16_t library_id, const char* object_name, const char* parameter,
                                const char* value) {
  return platform::Guard<int16_t>(0, [&] {
    TraceLongName(object_name);
    return SetParameter(library_id, TextOf(object_name), TextOf(parameter), TextOf(value));
  });
}

}  // extern "C"

}  // namespace pexin::library
