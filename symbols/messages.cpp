#include "symbols/messages.h"

#include "shared/interact.h"

namespace pexin::symbols {

void ShowMessage(const std::string& message, Level level) {
  struct Look {
    int16_t box_kind;
    int16_t severity;
  };
  constexpr Look kByLevel[] = {{interact::kBoxError, interact::kSeverityError},
                               {interact::kBoxWarning, interact::kSeverityWarning},
                               {interact::kBoxInformation, interact::kSeverityInformation},
                               {interact::kBoxError, interact::kSeverityWarning}};
  const Look look = kByLevel[static_cast<int>(level)];
  const INTERACT_MSG record = {interact::kSourceGeneral, look.box_kind, look.severity, message.c_str()};
  INTERACT_SHOW_MESSAGE(&record);
}

void ShowWarnings(const Warnings& warnings) {
  for (const std::string& warning : warnings) ShowMessage(warning, Level::Warning);
}

}  // namespace pexin::symbols
