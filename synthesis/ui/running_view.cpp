#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/placement.h"
#include "platform/ui/qt_text.h"
#include "synthesis/runner/running_dialog.h"
#include "synthesis/ui/control_view.h"

namespace pexin::synthesis::ui {
namespace {

constexpr int kMinimumWidth = 260;
constexpr int kSpacing = 16;

class RunningView : public platform::ui::Owned<QDialog>, public RunningDialog::View {
 public:
  RunningView(const RunningDialog::Contents& contents, WindowHandle window)
      : Owned(contents.owner), window_(window) {
    setWindowTitle(platform::ui::ToQt(contents.program_name));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* text = WithId(contents.text_control, new QLabel(platform::ui::ToQt(contents.action_text)));
    auto* cancel = WithId(platform::kCancelControl, new QPushButton("Cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setSpacing(kSpacing);
    column->addStrut(kMinimumWidth);
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addWidget(cancel, 0, Qt::AlignHCenter);
    show();
  }

  // The runner decides when the dialog goes.
  void reject() override {
    platform::Post(window_, {.id = platform::kCommandMessage, .first = platform::kCancelControl});
  }

 private:
  WindowHandle window_;
};

}  // namespace

std::unique_ptr<RunningDialog::View> OpenRunningView(const RunningDialog::Contents& contents,
                                                     WindowHandle window) {
  return std::make_unique<RunningView>(contents, window);
}

}  // namespace pexin::synthesis::ui
