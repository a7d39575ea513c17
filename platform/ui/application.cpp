#include "platform/ui/application.h"

#include <fcntl.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <clocale>
#include <list>
#include <string>

#include "platform/descriptor.h"
#include "platform/events.h"
#include "platform/export_guard.h"
#include "platform/system.h"

namespace pexin::platform::ui {
namespace {

// Wakes Qt's loop when a descriptor is readable. It watches a duplicate, because Qt allows one notifier for a
// descriptor and waits nest.
struct Watch {
  explicit Watch(int original)
      : descriptor(fcntl(original, F_DUPFD_CLOEXEC, 0)), notifier(descriptor.get(), QSocketNotifier::Read) {}

  Descriptor descriptor;
  QSocketNotifier notifier;
};

// A child of the application object, so the loops part when that goes.
class LoopBridge : public QObject, public Toolkit {
 public:
  static inline LoopBridge* instance = nullptr;

  explicit LoopBridge(QApplication* application) : QObject(application), messages_(MessageDescriptor()) {
    connect(&messages_.notifier, &QSocketNotifier::activated, [] { Guard(DispatchMessages); });
    instance = this;
    SetToolkit(this);
  }

  ~LoopBridge() override {
    SetToolkit(nullptr);
    instance = nullptr;
  }

  void Serve(std::span<const int> descriptors, std::optional<std::chrono::milliseconds> timeout) override {
    if (timeout && timeout->count() <= 0) return QApplication::processEvents();

    // Each wakes us once. An event may run a loop of its own, which they must not keep spinning.
    std::list<Watch> watches;
    for (const int descriptor : descriptors) {
      QSocketNotifier& notifier = watches.emplace_back(descriptor).notifier;
      connect(&notifier, &QSocketNotifier::activated, [&notifier] { notifier.setEnabled(false); });
    }
    QTimer timer;
    timer.setSingleShot(true);
    if (timeout) timer.start(*timeout);
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

 private:
  Watch messages_;
};

// It is never destroyed: a library cannot know when the process has shown its last window.
void MakeApplication() {
  static std::string name = TaskName();
  static int argc = 1;
  static char* argv[] = {name.data(), nullptr};

  // Qt adopts the user's locale, which would change how the host reads and writes numbers.
  const std::string locale = std::setlocale(LC_ALL, nullptr);
  new QApplication(argc, argv);
  std::setlocale(LC_ALL, locale.c_str());
  QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace

bool EnsureApplication() {
  if (!QCoreApplication::instance()) MakeApplication();
  auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (application && !LoopBridge::instance) new LoopBridge(application);
  return application != nullptr;
}

}  // namespace pexin::platform::ui
