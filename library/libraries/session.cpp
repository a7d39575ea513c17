// Loading and unloading, a host's session, and the service switches.

#include "library/libraries/session.h"

#include <utility>

#include "library/core/library_list.h"
#include "library/core/messages.h"
#include "library/core/open_libraries.h"
#include "library/libraries/old_list.h"
#include "platform/ini.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shared/library/session.h"

namespace pexin::library {
namespace {

using platform::EqualsNoCase;
using platform::Guard;

constexpr char kVersionText[] = "2.0.4.15";

// Both settings that are read here, the service code and the trace wish, come from the same
// section of the product's ini file.
std::string ServiceSetting(std::string_view key) {
  return platform::ReadIni(ProductIniPath(), kServiceSection, key, "");
}

// An empty service code counts as no code, so it cannot match a setting that is empty as well. The
// comparison ignores case.
bool HasServiceCode() {
  const std::string code = ServiceCode();
  return !code.empty() && EqualsNoCase(ServiceSetting("uid"), code);
}

void LogTraceMode(bool on) { Lm_Log("LM_ZQS v.%s - trace mode %s", kVersionText, on ? "begin" : "end"); }

// Whether trace mode is wanted.
bool Read_Su_Settings() {
  // The code is tested first, so the trace setting is not even read without it.
  const bool trace = HasServiceCode() && EqualsNoCase(ServiceSetting("trace"), "yes");
  if (trace) LogTraceMode(true);
  return trace;
}

// Each call flips its switch, so the same name given twice restores the first state. Names must
// match exactly, case included. The superuser switch also needs the service code, and a name that
// fits neither switch changes nothing and gives no sign of it.
void TurnSwitch(std::string_view name) {
  ModeSwitches& modes = Modes();
  if (name.empty()) return;
  if (name == TraceSwitchName()) {
    modes.trace = !modes.trace;
    // Logged after the flip, so the text tells the new state.
    LogTraceMode(modes.trace);
  } else if (name == SuperuserSwitchName() && HasServiceCode()) {
    modes.superuser = !modes.superuser;
    Lm_Log("%s", Load_Text(modes.superuser ? Text::kSuperuserBegins : Text::kSuperuserEnds));
  }
}

// A list that is already loaded is kept, which makes repeated B_BTRVINIT calls cheap. The old list
// is converted before the load.
void Init_Lib_List() {
  if (IsListLoaded()) return;
  ConvertOldList();
  Load_Lib_Dir();
}

// A failed stop is answered with a reset and one more attempt. The user hears of the second
// failure, not of the first.
void StopRecordManager() {
  if (records::Stop() == records::Status::Ok) return;
  records::Reset();
  if (const records::Status status = records::Stop(); status != records::Status::Ok) {
    ShowFormatted(Kind::kInformation, Status::StopFailed, status);
  }
}

}  // namespace

void CheckRecordManagerVersion() {
  constexpr int kVersion = 6;
  constexpr int kRevision = 15;
  records::Version found;
  Status status = Btrv_Version(found);
  // One failed query is forgiven. The warning about an unknown version needs two failures in a
  // row, and shows the status of the second.
  if (status != Status::Ok) status = Btrv_Version(found);
  if (status != Status::Ok) {
    ShowFormatted(Kind::kWarning, Status::VersionUnknown, status);
  } else if (found.version != kVersion || found.revision != kRevision) {
    // The match is exact: 6.15 passes silently, while 6.10 and 7.0 both warn. Nothing is refused,
    // so work goes on after the warning.
    ShowFormatted(Kind::kWarning, Status::WrongVersion, found.version, found.revision, found.kind);
  }
}

extern "C" {

int16_t LIBMAIN(uint16_t, uint16_t, uint16_t, const char*) {
  ModeSwitches& modes = Modes();
  // Trace mode is on from loading until the first B_BTRVINIT puts the configured value in its
  // place.
  modes.trace = modes.show_errors = modes.first_init_pending = true;
  modes.superuser = false;
  Guard(Free_Lib_Tree);
  return 1;
}

int16_t WEP(int16_t) { return 1; }

int16_t B_BTRVINIT(int16_t application) {
  Guard([&] {
    // The exchange clears the flag as it reads it. Later calls therefore leave trace mode as
    // TurnSwitch last set it.
    if (std::exchange(Modes().first_init_pending, false)) Modes().trace = Read_Su_Settings();
    Init_Lib_List();
    Trace_Print("B_BTRVINIT - application '%d'", application);
    CheckRecordManagerVersion();
  });
  return 0;
}

int16_t B_BTRVSTOP() {
  Guard([] {
    // Libraries are closed before the record manager stops, because their files are open through
    // it.
    Open_Lib_Table_Close(kMaxOpenLibraries);
    StopRecordManager();
    // Other tasks leave the library tree in memory.
    if (EqualsNoCase(platform::TaskName(), "PCM")) Free_Lib_Tree();
  });
  return 0;
}

// The engine needs no start and takes no options.
int16_t BTRVINIT(const char*) { return 0; }

// Unlike B_BTRVSTOP, this closes no libraries first and tries no reset.
int16_t BTRVSTOP() { return Export(records::Stop); }

LM_STATUS LM_CLOSE_FILES() {
  return Export([] { return Open_Lib_Table_Close(1); });
}

LM_STATUS LM_CLOSE_ALL_FILES() {
  return Export([] { return Open_Lib_Table_Close(kMaxOpenLibraries); });
}

// The result is 1 for every name that is not null, known or not, so it does not tell whether a
// switch was turned.
int16_t LM_WRITE_MARK_IN_LIBRARY(const char* name) {
  if (!name) return 0;
  Guard([name] { TurnSwitch(name); });
  return 1;
}

// Two 16-bit values are written, so the caller must have room for both.
void LM_GET_LMZQS_VER(int16_t* version) {
  if (!version) return;
  version[0] = 0x0201;
  version[1] = 0;
}

// The answer is yes to whatever is asked, and the question itself is not looked at.
LM_STATUS LM_CAN_I_DO(const void*, int16_t, int16_t* answer) {
  if (answer) *answer = 1;
  return kLmOk;
}

// These only hold their places among the exports.
void LM_CLOSE_FILES_1() {}
LM_STATUS LM_CREATE_DIR1(const void*) { return kLmOk; }
LM_STATUS LM_CREATE_ID_FILE(const void*) { return kLmOk; }
LM_STATUS LM_CREATE_SYS_LIB(const void*, const void*) { return kLmOk; }
LM_STATUS LM_DELETE_MODELS(const void*) { return kLmOk; }
LM_STATUS LM_CHECK_LM_INTEGRITY(const void*) { return kLmOk; }
LM_STATUS LM_CHK_BTRV_OPTIONS(const void*) { return kLmOk; }
LM_STATUS LM_CHECK_DIR() { return kLmOk; }
LM_STATUS LM_CHECK_ID() { return kLmOk; }
LM_STATUS LM_COMPLETE_ID() { return kLmOk; }
LM_STATUS LM_REBUILD(const void*, const void*) { return kLmOk; }
LM_STATUS LM_UPDATE_LIBDIR(const void*) { return kLmOk; }
int16_t INFO_DLG(int16_t, uint16_t, uint16_t, int32_t) { return 0; }

}  // extern "C"

}  // namespace pexin::library
