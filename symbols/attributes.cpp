/*
 * Loads, merges and saves the attribute lists of symbols. Both writers take the same path:
 * LoadList picks the list that the home names, a draft text if there is one and the stored object
 * otherwise, entries are put into it in memory, and Save brings them back. A call that has nothing
 * to put ends without saving.
 */
#include "symbols/attributes.h"

#include <algorithm>

#include "platform/text.h"
#include "symbols/messages.h"

namespace pexin::symbols {
namespace {

using platform::EqualsNoCase;

constexpr library::ParamListOptions kListOptions = {.report_failed_read = true,
                                                    .show_message = ShowFramedMessage};

library::Param_List LoadList(int16_t library, std::string_view name) { return {library, name, kListOptions}; }

library::Param_List LoadList(const AttributeHome& home) {
  if (home.draft) return {*home.draft, home.name, kListOptions};
  return LoadList(home.library, home.name);
}

bool IsStorable(const ModelProperty& property) {
  return property.value.find('%') == std::string::npos && !EqualsNoCase(property.name, "VCINSTANTIATE") &&
         !EqualsNoCase(property.name, "VCPINNAME");
}

ModelProperty CutToFit(ModelProperty property) {
  property.pin = property.pin.substr(0, ModelProperty::kMaxPin);
  property.name = property.name.substr(0, ModelProperty::kMaxText);
  property.value = property.value.substr(0, ModelProperty::kMaxText);
  return property;
}

}  // namespace

PropertyList ReadStoredAttributes(int16_t library, std::string_view name) {
  return LoadList(library, name).entries();
}

void WriteSymbolAttributes(const AttributeHome& home, const PropertyList& properties) {
  if (std::ranges::none_of(properties, IsStorable)) return;
  auto list = LoadList(home);
  for (const ModelProperty& property : properties) {
    // The test sees the uncut value, so a '%' that the cut would remove still keeps the property
    // out.
    if (IsStorable(property)) list.Put_Entry(CutToFit(property));
  }
  list.Save();
}

void RestoreAttributes(const AttributeHome& home, const PropertyList& earlier) {
  if (earlier.empty()) return;
  auto list = LoadList(home);
  const size_t count = list.entries().size();
  for (const ModelProperty& property : earlier) {
    const ModelProperty* present = list.Find_Entry(property.pin, property.name);
    // The pin is compared again, so an entry found under another pin counts as absent and the
    // earlier one is put in.
    if (!present || !EqualsNoCase(present->pin, property.pin)) list.Put_Entry(property);
  }
  if (list.entries().size() != count) list.Save();
}

}  // namespace pexin::symbols
