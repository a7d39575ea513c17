/*
 * Mirrors the controls of a platform window in a Qt dialog while the window's own procedure stays
 * in charge. Widgets take their first values from the control states and write each change
 * straight back. Buttons, Escape and the close box only send messages, and the dialog ends once
 * the procedure has hidden its window.
 */
#include "schematic/ui/page_setup_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "shared/schematic.h"

namespace pexin::schematic {
namespace {

QString TitleOf(platform::WindowHandle window) {
  return QString::fromStdString(platform::InfoOf(window)->title);
}

class PageSetupView : public QDialog {
 public:
  explicit PageSetupView(platform::WindowHandle dialog)
      : QDialog(QApplication::activeWindow()), dialog_(dialog) {
    setObjectName("SIZE");
    setWindowTitle(TitleOf(dialog));
    const auto colour = platform::Send(
        dialog, {.id = kControlColourMessage, .second = ControlColourArgument(dialog, ControlKind::Dialog)});
    QPalette colours{QColor(static_cast<QRgb>(colour.value_or(0)))};
    setPalette(colours);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // Column 3 holds no widget; it is the gap between the choices and the commands.
    grid->setColumnMinimumWidth(3, fontMetrics().height());
    grid->addWidget(new QLabel("Size:"), 0, 0);
    grid->addWidget(MakeSizeList(), 0, 1, 1, 2);
    grid->addWidget(MakeChoice<QRadioButton>(kPortraitButton), 1, 1);
    grid->addWidget(MakeChoice<QRadioButton>(kLandscapeButton), 1, 2);
    grid->addWidget(MakeChoice<QCheckBox>(kWirelessBox), 2, 1, 1, 2);
    grid->addWidget(MakeCommand(platform::kOkControl), 0, 4);
    grid->addWidget(MakeCommand(platform::kCancelControl), 1, 4);
  }

  // Qt calls this for Escape. The base version would close the dialog without asking the
  // procedure.
  void reject() override { Tell({.id = platform::kCommandMessage, .first = platform::kCancelControl}); }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Ignoring the event keeps the dialog open until Tell sees the window hidden.
    event->ignore();
    Tell({.id = platform::kCloseMessage});
  }

 private:
  platform::ControlState* StateOf(int id) const {
    return platform::StateOf(platform::FindControl(dialog_, id));
  }

  // The window must outlive the message, since its visibility is read afterwards. Every ending
  // goes through accept, because reject would send another cancel command.
  void Tell(const platform::Message& message) {
    platform::Send(dialog_, message);
    if (!platform::InfoOf(dialog_)->visible) accept();
  }

  template <typename Button>
  Button* MakeButton(int id) {
    auto* button = new Button(TitleOf(platform::FindControl(dialog_, id)), this);
    button->setObjectName(QString::number(id));
    return button;
  }

  template <typename Button>
  Button* MakeChoice(int id) {
    auto* button = MakeButton<Button>(id);
    platform::ControlState* state = StateOf(id);
    button->setChecked(state->checked);
    // Connected after setChecked, so the initial value is not written back. A radio button that
    // loses its mark is toggled too, which clears its state. The captured pointer must stay valid
    // as long as the button.
    connect(button, &Button::toggled, this, [state](bool checked) { state->checked = checked; });
    return button;
  }

  QPushButton* MakeCommand(int id) {
    auto* button = MakeButton<QPushButton>(id);
    button->setDefault(id == platform::kOkControl);
    connect(button, &QPushButton::clicked, this,
            [this, id] { Tell({.id = platform::kCommandMessage, .first = id}); });
    return button;
  }

  QComboBox* MakeSizeList() {
    auto* list = new QComboBox(this);
    list->setObjectName(QString::number(kSizeList));
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));  // The texts are aligned with blanks.
    platform::ControlState* state = StateOf(kSizeList);
    for (const std::string& item : state->items) list->addItem(QString::fromStdString(item));
    list->setCurrentIndex(state->selection);
    // Must follow the filling of the list: adding the first item moves the index from -1 to 0,
    // which would overwrite the stored selection.
    connect(list, &QComboBox::currentIndexChanged, this, [state](int row) { state->selection = row; });
    return list;
  }

  platform::WindowHandle dialog_;
};

}  // namespace

void RunPageSetupView(platform::WindowHandle dialog) { PageSetupView(dialog).exec(); }

}  // namespace pexin::schematic
