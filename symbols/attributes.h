// The attribute lists of library objects. Failures are reported to the user and do not end the caller's work.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "symbols/model_property.h"

namespace pexin::symbols {

PropertyList ReadStoredAttributes(int16_t library, std::string_view name);

// The list of a stored object, or the attribute text of one that is still to be stored.
struct AttributeHome {
  int16_t library = 0;
  std::string_view name;
  std::string* draft = nullptr;  // when not null, the list is read from and saved to this text
};

// Sets properties that come from a file, except those that only steer a generator or still hold a
// placeholder.
void WriteSymbolAttributes(const AttributeHome& home, const PropertyList& properties);

// Adds those of an earlier object's attributes that the object lacks.
void RestoreAttributes(const AttributeHome& home, const PropertyList& earlier);

}  // namespace pexin::symbols
