// REPORTVU [FILE]: shows a report or any other text file. All arguments together are the one path, so that a
// caller need not quote it.

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/ui/application.h"
#include "platform/user_interface.h"
#include "reports/ui/main_frame.h"
#include "support/support.h"

int main(int argc, char** argv) {
  namespace platform = pexin::platform;
  if (!platform::HasDisplay() || !platform::ui::EnsureApplication()) {
    std::fputs("REPORTVU: there is no display to show the report on.\n", stderr);
    return 1;
  }
  pexin::support::InitSupportLibrary();

  pexin::reports::CMainFrame frame;
  frame.show();
  frame.OpenCommandLine(platform::Join(std::vector<std::string>(argv + 1, argv + argc), " "));
  QApplication::setQuitOnLastWindowClosed(true);
  return QApplication::exec();
}
