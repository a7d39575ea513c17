// The symbol generator's switches in the product ini (docs/settings.md). They are read anew at every use.
#pragma once

#include <string>

#include "platform/ini.h"
#include "platform/text.h"

namespace pexin::symbols {

struct Switch {
  const char* section;
  const char* key;
  const char* if_missing;

  bool IsOn() const {
    const std::string value = platform::ReadIni("pexin.ini", section, key, if_missing);
    return platform::EqualsNoCase(value, "YES") || platform::EqualsNoCase(value, "TRUE");
  }
};

inline constexpr Switch kTopDown = {"symfab_options", "top_down", "YES"};
inline constexpr Switch kSaveUnmatchedPins = {"symfab_options", "save_nc", "NO"};
inline constexpr Switch kShowBusNames = {"LogiBlox", "show_pinbus_names", "NO"};
inline constexpr Switch kReplaceUnasked = {"SK_XRV_options", "replace", "NO"};

}  // namespace pexin::symbols
