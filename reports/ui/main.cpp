// REPORTVU [FILE]: shows a report or any other text file. All arguments together are the one path, so that a
// caller need not quote it.

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/ui/application.h"
#include "platform/user_interface.h"
#include "reports/ui/icons.h"
#include "reports/ui/main_frame.h"
#include "support/support.h"

namespace pexin::reports {
namespace {

// The program runs for as long as its one frame is open.
class CReportvuApp {
 public:
  int Run(std::string_view command_line) {
    QApplication::setWindowIcon(ApplicationIcon());
    frame_.show();
    frame_.OpenCommandLine(command_line);
    QApplication::setQuitOnLastWindowClosed(true);
    return QApplication::exec();
  }

 private:
  CMainFrame frame_;
};

}  // namespace
}  // namespace pexin::reports

int main(int argc, char** argv) {
  namespace platform = pexin::platform;
  if (!platform::HasDisplay() || !platform::ui::EnsureApplication()) {
    std::fputs("REPORTVU: there is no display to show the report on.\n", stderr);
    return 1;
  }
  pexin::support::InitSupportLibrary();
  return pexin::reports::CReportvuApp().Run(
      platform::Join(std::vector<std::string>(argv + 1, argv + argc), " "));
}
