// The attribute lists of library objects. Failures are reported to the user and do not end the caller's work.
#pragma once

#include <cstdint>
#include <string_view>

#include "symbols/model_property.h"

namespace pexin::symbols {

PropertyList ReadStoredAttributes(int16_t library, std::string_view name);

// Sets properties that come from a file, except those that only steer a generator or still hold a
// placeholder.
void WriteSymbolAttributes(int16_t library, std::string_view name, const PropertyList& properties);

// Adds those of an earlier object's attributes that the object lacks.
void RestoreAttributes(int16_t library, std::string_view name, const PropertyList& earlier);

}  // namespace pexin::symbols
