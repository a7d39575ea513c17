#pragma once

#include <cstdint>

#include "platform/window.h"

namespace pexin::syndrive {

// The "Select Compiler" dialog, without its pixels: it keeps the controls and acts on their commands.
class SelectCompilerDlg {
 public:
  enum Control { kCompilerList = 1000, kVhdlButton = 1001, kAbelButton = 1002 };

  SelectCompilerDlg();
  SelectCompilerDlg(const SelectCompilerDlg&) = delete;
  SelectCompilerDlg& operator=(const SelectCompilerDlg&) = delete;

  // Shows it modally. OK stores the chosen tool as the project's.
  void Run();

 private:
  void OnCommand(int64_t control);
  void ListCompilers(int32_t language);

  platform::Window window_;
  platform::Window list_;
  platform::Window vhdl_;
  platform::Window abel_;
};

namespace ui {

// Shows the controls of that window, and sends it their commands.
void RunSelectCompilerView(platform::WindowHandle window);

}  // namespace ui
}  // namespace pexin::syndrive
