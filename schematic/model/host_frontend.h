#pragma once

#include "schematic/model/services.h"

namespace pexin::schematic {

// The host's message log, a message box, and the progress windows of the project services.
class HostFrontend final : public Frontend {
 public:
  void Log(LogKind kind, const std::string& text) override;
  void ShowError(const std::string& text) override;
  int OpenProgress(const std::string& title, const std::string& text) override;
  bool ShowProgress(int window, const std::string& text, int percent) override;
  void CloseProgress(int window) override;
};

}  // namespace pexin::schematic
