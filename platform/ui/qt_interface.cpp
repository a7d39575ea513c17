#include <QApplication>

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
    return EnsureApplication() ? ui::RunMessageBox(request) : ConsoleInterface::ShowMessage(request);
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
};

}  // namespace

UserInterface* PexinQtUserInterface() {
  static QtInterface interface;
  return &interface;
}

}  // namespace pexin::platform
