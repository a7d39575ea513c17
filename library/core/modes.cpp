#include "library/core/modes.h"

#include "platform/system.h"
#include "shared/library/records.h"
#include "shared/tieup.h"

namespace pexin::library {
namespace {

std::string Setting(std::string_view variable, const char* if_unset) {
  return platform::EnvironmentVariable(variable).value_or(if_unset);
}

}  // namespace

ModeSwitches& Modes() {
  static ModeSwitches modes;
  return modes;
}

std::string ProductIniPath() {
  char path[kLmPathSize] = {};
  return GET_QUORIN_INI_FILENAME(path, sizeof path) ? path : "PEXIN.INI";
}

std::string OwnerName() { return Setting("PEXIN_LM_OWNER", "PXNLIBS"); }
std::string ServiceCode() { return Setting("PEXIN_LM_SERVICE_CODE", "pxnsu"); }
std::string SuperuserSwitchName() { return Setting("PEXIN_LM_SUPERUSER_SWITCH", R"(\\\superuser$$$)"); }
std::string TraceSwitchName() { return Setting("PEXIN_LM_TRACE_SWITCH", R"(\\\trace$$$)"); }

}  // namespace pexin::library
