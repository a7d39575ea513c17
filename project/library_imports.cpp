// The library manager links against this library, so the few calls in the other direction are bound at run
// time, on first use. These definitions are not exported.

#include <stdexcept>
#include <string>

#include "platform/module.h"
#include "shared/library.h"

namespace {

template <typename Function>
Function& Import(const char* name) {
  // Never unloaded: it holds the application's open libraries.
  static const auto* const library_manager = new auto(pexin::platform::Module::Load("LM_ZQS"));
  Function* function = *library_manager ? (*library_manager)->Find<Function>(name) : nullptr;
  if (!function) throw std::runtime_error(std::string("cannot bind ") + name + " of LM_ZQS");
  return *function;
}

}  // namespace

#define PEXIN_IMPORT(name) Import<decltype(name)>(#name)

LM_STATUS LM_CLOSE_FILES() { return PEXIN_IMPORT(LM_CLOSE_FILES)(); }

LM_STATUS LM_GET_LIB_INFO(int16_t library_id, LM_LIB_INFO* info) {
  return PEXIN_IMPORT(LM_GET_LIB_INFO)(library_id, info);
}

int16_t LM_GET_PROJECT_PATH_FROM_LIB_PATH(const char* library_directory, char* project_directory) {
  return PEXIN_IMPORT(LM_GET_PROJECT_PATH_FROM_LIB_PATH)(library_directory, project_directory);
}

LM_STATUS LM_GET_OBJECT_ID(int16_t* library_id, char* name, int32_t* key) {
  return PEXIN_IMPORT(LM_GET_OBJECT_ID)(library_id, name, key);
}

LM_STATUS LM_GET_OBJECT_TYPE(int16_t library_id, int32_t key, LM_OBJ_TYPE* type) {
  return PEXIN_IMPORT(LM_GET_OBJECT_TYPE)(library_id, key, type);
}

LM_STATUS LM_GET_SIMPLE_OBJECT(int16_t* library_id, char* name, uint16_t* size, void** text, int32_t* key) {
  return PEXIN_IMPORT(LM_GET_SIMPLE_OBJECT)(library_id, name, size, text, key);
}

LM_STATUS LM_PUT_SIMPLE_OBJECT(const void* unused, int16_t library_id, char* name, uint32_t size,
                               const void* text, const int32_t* key) {
  return PEXIN_IMPORT(LM_PUT_SIMPLE_OBJECT)(unused, library_id, name, size, text, key);
}
