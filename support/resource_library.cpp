/*
 * Loads libraries of message texts and looks the texts up by id. A failed load leaves the object
 * usable, with empty texts, unless the caller asked for an exception.
 */
#include "support/resource_library.h"

#include "platform/text.h"
#include "platform/user_interface.h"

namespace pexin::support {
namespace {

constexpr std::string_view kMessageLibrary = "q48_res";

// The words for a missing library are in the message library, so they are empty when that is the missing one.
std::string NotFoundText(std::string_view name) {
  // Must be kIgnore: with kTellUser a missing message library would call this function again
  // without end.
  const ResourceLibrary messages(kMessageLibrary, ResourceLibrary::IfMissing::kIgnore);
  return messages.LoadAppString(RES_LIBRARY_NOT_FOUND).append(name);
}

}  // namespace

ResourceLibrary::ResourceLibrary(std::string_view name, IfMissing if_missing)
    : module_(platform::Module::Load(name)) {
  if (module_) return;
  if (if_missing == IfMissing::kTellUser) platform::User().ShowMessage({.text = NotFoundText(name)});
  if (if_missing == IfMissing::kThrow) throw KELibraryNotFound{std::string(name)};
}

std::string ResourceLibrary::LoadAppString(uint32_t id) const {
  // No module and no such export both end in a null text, which becomes an empty string.
  auto* get_text = module_ ? module_->Find<decltype(GetResourceText)>("GetResourceText") : nullptr;
  return std::string(platform::TextOf(get_text ? get_text(id) : nullptr));
}

const ResourceLibrary& InitResourceLibrary() {
  // Built once, so a missing library is reported once, not for every text.
  static const ResourceLibrary library(kMessageLibrary, ResourceLibrary::IfMissing::kTellUser);
  return library;
}

std::string LoadResString(uint32_t id) { return InitResourceLibrary().LoadAppString(id); }

}  // namespace pexin::support
