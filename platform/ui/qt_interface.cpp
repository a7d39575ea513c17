#include <QApplication>

#include "platform/scope_exit.h"
#include "platform/ui/application.h"
#include "platform/ui/windows.h"
#include "platform/user_interface.h"

namespace pexin::platform {
namespace {

using ui::EnsureApplication;

// In a host whose Qt application cannot show widgets, the console stands in.
class QtInterface : public ConsoleInterface {
 public:
  Answer ShowMessage(const MessageBoxRequest& request) override {
    if (!EnsureApplication()) return ConsoleInterface::ShowMessage(request);
    if (!QApplication::overrideCursor()) return ui::RunMessageBox(request);
    // Under an hourglass it is now the user who is waited for.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const ScopeExit restore([] { QApplication::restoreOverrideCursor(); });
    return ui::RunMessageBox(request);
  }

  std::optional<FileChoice> ChooseFiles(const FileRequest& request) override {
    return EnsureApplication() ? ui::RunFileDialog(request) : ConsoleInterface::ChooseFiles(request);
  }

  std::unique_ptr<ProgressView> OpenProgress(const ProgressRequest& request) override {
    return EnsureApplication() ? ui::OpenProgressView(request) : ConsoleInterface::OpenProgress(request);
  }

  void ShowDialog(const DialogRequest& request) override {
    return EnsureApplication() ? request.show() : ConsoleInterface::ShowDialog(request);
  }

  void Beep() override {
    if (EnsureApplication()) QApplication::beep();
  }

  void SetWaitCursor(bool on) override {
    // Without an application object there is no window to show it over, so none is made.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (on) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
  }
};

}  // namespace

UserInterface* PexinQtUserInterface() {
  static QtInterface interface;
  return &interface;
}

}  // namespace pexin::platform
