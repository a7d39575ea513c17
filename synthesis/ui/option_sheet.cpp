// The one dialog that shows every option sheet.

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "platform/ui/placement.h"
#include "platform/ui/qt_text.h"
#include "platform/window.h"
#include "synthesis/ui/control_view.h"

namespace pexin::synthesis::ui {
namespace {

using platform::ui::ToQt;

constexpr int kHelpControl = 57669;
constexpr int kMinimumWidth = 420;

class OptionSheet : public platform::ui::Owned<QDialog> {
 public:
  OptionSheet(const Sheet& sheet, SheetData& edited, WindowHandle window)
      : Owned(sheet.owner), sheet_(sheet), context_{edited, window, [this] { ApplyConditions(); }} {
    setWindowTitle(ToQt(sheet.caption));
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addStrut(kMinimumWidth);
    column->addWidget(tabs_);
    column->addWidget(MakeButtons());
    for (const Page& page : sheet.pages) tabs_->addTab(MakePage(page), ToQt(page.title));

    EnterPage(0);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int wanted) { ChangePage(wanted); });
  }

  // The views refer to our members, so they go first.
  ~OptionSheet() override {
    tabs_->disconnect(this);
    delete tabs_;
  }

  void accept() override {
    if (MayLeavePage()) QDialog::accept();
  }

 private:
  struct ShownControl {
    const Control* control;
    ControlView* view;
  };

  QWidget* MakeButtons() {
    auto* buttons = new QDialogButtonBox;
    WithId(platform::kOkControl, buttons->addButton("OK", QDialogButtonBox::AcceptRole))->setDefault(true);
    WithId(platform::kCancelControl, buttons->addButton("Cancel", QDialogButtonBox::RejectRole));
    if (sheet_.help != Sheet::Help::kNoButton) {
      WithId(kHelpControl, buttons->addButton("&Help", QDialogButtonBox::HelpRole))
          ->setEnabled(sheet_.help == Sheet::Help::kPageContext);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { ShowPageHelp(sheet_.pages[page_]); });
    return buttons;
  }

  QWidget* MakePage(const Page& page) {
    controls_.emplace_back();
    auto* widget = WithId(page.id, new QWidget);
    auto* column = new QVBoxLayout(widget);
    for (const std::vector<Group>& groups : page.rows) {
      auto* row = new QHBoxLayout;
      column->addLayout(row);
      for (const Group& group : groups) row->addWidget(MakeGroup(group));
    }
    column->addStretch(1);
    return widget;
  }

  QWidget* MakeGroup(const Group& group) {
    QWidget* frame = group.title.empty() ? new QWidget : new QGroupBox(ToQt(group.title));
    if (group.id != 0) WithId(group.id, frame);
    auto* column = new QVBoxLayout(frame);
    if (group.title.empty()) WithoutMargins(column);
    auto* grid = new QGridLayout;
    column->addLayout(grid, 1);

    int place = 0;
    for (const Control& control : group.controls) {
      ControlView* view =
          std::visit([this](const auto& form) { return MakeView(form, context_); }, control.form);
      grid->addWidget(view, place / group.columns, place % group.columns);
      if (control.visible) {
        ++place;
      } else {
        view->hide();
      }
      controls_.back().push_back({&control, view});
    }
    grid->setRowStretch(grid->rowCount(), 1);
    if (place == 0) frame->hide();
    return frame;
  }

  // A tab widget cannot be stopped from changing its page, so it is turned back until the old page lets go.
  void ChangePage(int wanted) {
    ShowTab(page_);
    if (!MayLeavePage()) return;
    EnterPage(wanted);
    ShowTab(wanted);
  }

  void ShowTab(int page) {
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(page);
  }

  void EnterPage(int page) {
    page_ = page;
    context_.data.shown_pages.insert(sheet_.pages.at(page).id);
    for (const ShownControl& shown : controls_[page]) shown.view->Load();
    ApplyConditions();
  }

  bool MayLeavePage() {
    return std::all_of(controls_[page_].begin(), controls_[page_].end(), [](const ShownControl& shown) {
      return !shown.control->visible || shown.view->MayLeave();
    });
  }

  void ApplyConditions() {
    for (const auto& [control, view] : controls_[page_]) {
      view->setEnabled(!control->enabled || control->enabled(context_.data.values));
    }
  }

  const Sheet& sheet_;
  SheetContext context_;
  QTabWidget* tabs_ = new QTabWidget;
  std::vector<std::vector<ShownControl>> controls_;  // By page.
  int page_ = 0;
};

}  // namespace

bool RunSheet(const Sheet& sheet, SheetData& data, WindowHandle window) {
  return OptionSheet(sheet, data, window).exec() == QDialog::Accepted;
}

}  // namespace pexin::synthesis::ui
