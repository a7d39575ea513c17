#include "synthesis/front/senders.h"

#include "platform/ini.h"
#include "platform/text.h"
#include "support/paths.h"
#include "synthesis/core/design.h"
#include "synthesis/core/library_state.h"

namespace pexin::synthesis {
namespace {

void SetSender(bool state_machine) { State().StatusSender = state_machine ? PCM_SENDER_FSM : PCM_SENDER_HDL; }

}  // namespace

void SetSenderOfSource(std::string_view source) {
  const std::string option_file = GetOptFileName(source);
  const std::string kind = platform::ReadIni(option_file, "general", "$def", "");
  const std::string file = platform::ReadIni(option_file, "general", "$file", "");
  SetSender(kind.empty() ? platform::EqualsNoCase(support::ExtensionOf(file), "asf")
                         : platform::EqualsNoCase(kind, "FSM"));
}

void SetSenderOfProject() { SetSender(ProjectTopLevel() == TopLevel::kFsm); }

Language ProjectLanguage(Language of_verilog_top) {
  switch (ProjectTopLevel()) {
    case TopLevel::kAbel:
      return Language::kAbel;
    case TopLevel::kFsm:
      return State().FsmCompilesToVhdl ? Language::kVhdl : Language::kAbel;
    case TopLevel::kVerilog:
      return of_verilog_top;
    default:
      return Language::kVhdl;
  }
}

}  // namespace pexin::synthesis
