#include "platform/text_table.h"
#include "shared/q48_res.h"

namespace {

// Literals only: callers get them as terminated texts.
constexpr pexin::platform::TextEntry<uint32_t> kEntries[] = {
    {RES_LIBRARY_NOT_FOUND, "Cannot load library "},
};

}  // namespace

const char* GetResourceText(uint32_t id) {
  const auto text = pexin::platform::TextTable<uint32_t>(kEntries).Find(id);
  return text ? text->data() : nullptr;
}
