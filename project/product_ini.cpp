#include "platform/export_guard.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "project/buffers.h"
#include "shared/tieup.h"

namespace pexin::project {
namespace {

// Calls `action` with the product ini's path.
template <typename Action>
int16_t OnProductIniKey(const char* section, const char* key, Action action) {
  char ini[kIniPathSize];
  if (!section || !key || !GET_PXN_INI_FILENAME(ini, 0)) return 0;
  return platform::Guard<int16_t>(0, [&] { return action(std::string_view(ini)); });
}

}  // namespace

extern "C" {

int16_t GET_PXN_INI_FILENAME(char* out, int32_t /*unused*/) {
  return out && GET_QUORIN_INI_FILENAME(out, kIniPathSize);
}

int16_t GET_PXN_INI_STRING(const char* section, const char* key, char* out, int16_t size,
                           int32_t /*unused*/) {
  return OnProductIniKey(section, key, [&](std::string_view ini) {
    return platform::CopyCut(platform::ReadIni(ini, section, key, ""), BufferOf(out, size)) > 0;
  });
}

int16_t WRITE_PXN_INI_STRING(const char* section, const char* key, const char* value, int32_t unused) {
  if (!value) return DELETE_PXN_INI_PARAM(section, key, unused);
  // Key lists end at an empty name, as in the project files.
  if (key && platform::Trim(key).empty()) return 0;
  return OnProductIniKey(section, key,
                         [&](std::string_view ini) { return platform::WriteIni(ini, section, key, value); });
}

int16_t DELETE_PXN_INI_PARAM(const char* section, const char* key, int32_t /*unused*/) {
  return OnProductIniKey(section, key,
                         [&](std::string_view ini) { return platform::RemoveIniKey(ini, section, key); });
}

// Callers rely on the section staying.
int16_t DELETE_PXN_INI_SECTION(const char* /*section*/, int32_t /*unused*/) { return 1; }

}  // extern "C"

}  // namespace pexin::project
