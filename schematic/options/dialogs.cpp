/*
 * Builds the two dialogs as windows with controls and answers their messages. AskNetlistFile
 * creates the open dialog, has its spare button relabelled by a message, and then lets the user
 * interface choose a file. Pressing that button travels as a command message through
 * OpenDialogProcedure to OpenOptionsDialog, which builds Page Setup and has PageSetupProcedure
 * fill it, save it and hide it. The choices end up in the one object that CurrentOptions returns,
 * and the controls' state lives in their windows, so a PageSetup can be made anew for each
 * message.
 */
#include "schematic/options/dialogs.h"

#include <span>
#include <vector>

#include "platform/user_interface.h"
#include "schematic/model/texts.h"
#include "schematic/options/options.h"
#include "schematic/ui/page_setup_view.h"

namespace pexin::schematic {
namespace {

using platform::Message;
using platform::WindowHandle;

// Pairs of a label and its patterns, separated by bars. AskNetlistFile casts the index of the
// chosen filter to NetlistKind, so the order of the pairs must agree with that enumeration.
constexpr std::string_view kNetlistFilters =
    "Kavro (*.KLB;*.KLR)|*.klb;*.klr|Edif (*.ED*)|*.ed*|Xilinx (*.XNF)|*.xnf|";
// All three colour bytes are equal, so the value is the same gray in red-green-blue and in
// blue-green-red order.
constexpr std::int32_t kLightGray = 0xC0C0C0;

struct Control {
  int id;
  std::string_view class_name;
  std::string_view text;
};

// The button starts as "&Help" and gets the options label when OpenDialogProcedure handles its
// colour message.
constexpr Control kOpenDialogControls[] = {{kOptionsButton, "Button", "&Help"}};

// PageSetup looks up the first four by id; without any one of them the dialog isn't shown. The
// size list starts empty and is filled by PageSetup::Show.
constexpr Control kPageSetupControls[] = {
    {kSizeList, platform::kComboBoxClass, ""},  {kPortraitButton, "Button", "&Portrait"},
    {kLandscapeButton, "Button", "&Landscape"}, {kWirelessBox, "Button", "Wireless"},
    {platform::kOkControl, "Button", "&OK"},    {platform::kCancelControl, "Button", "&Cancel"},
};

// A dialog window together with its child controls, alive as long as this object. The window's
// message handler keeps a pointer to the object, which is why it can't be copied or moved.
class DialogWindow {
 public:
  using Procedure = std::int32_t (*)(WindowHandle, const Message&);

  DialogWindow(const std::string& title, std::span<const Control> controls, Procedure procedure)
      : window_({.class_name = "Dialog", .title = title},
                [this, procedure](const Message& message) { return procedure(handle(), message); }) {
    for (const Control& control : controls) {
      controls_.emplace_back(platform::WindowInfo{.class_name = std::string(control.class_name),
                                                  .title = std::string(control.text),
                                                  .parent = handle(),
                                                  .control_id = control.id});
    }
  }
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  WindowHandle handle() const { return window_.handle(); }

 private:
  // Declared before the controls, so that it is created first, as their parent, and destroyed
  // after them.
  platform::Window window_;
  std::vector<platform::Window> controls_;
};

// A window without information yields an empty title, which can't be mistaken for the options
// label.
std::string TitleOf(WindowHandle window) {
  return platform::InfoOf(window).value_or(platform::WindowInfo{}).title;
}

std::int32_t BackgroundFor(const Message& message) {
  // The kind of the control is in the bits above the lower 16. Edit fields and list boxes get 0,
  // other kinds the gray.
  const auto kind = static_cast<ControlKind>(message.second >> 16);
  return kind == ControlKind::Edit || kind == ControlKind::ListBox ? 0 : kLightGray;
}

// Page Setup's controls.
class PageSetup {
 public:
  explicit PageSetup(WindowHandle dialog)
      : dialog_(dialog),
        size_(StateOf(kSizeList)),
        portrait_(StateOf(kPortraitButton)),
        landscape_(StateOf(kLandscapeButton)),
        wireless_(StateOf(kWirelessBox)) {}

  // The pointers are looked up once, in the constructor, and may be null. Show, ApplySize and Save
  // use them unchecked, so this must be true before any of them is called.
  bool is_whole() const { return size_ && portrait_ && landscape_ && wireless_; }

  void Show(const Options& options) {
    size_->items.clear();
    for (const SheetSize& size : kSheetSizes) size_->items.emplace_back(size.text);
    // Item comes from the ini file and may be outside the table. With ten sizes, 12 selects no row
    // (-1); if the user then presses OK without choosing, ApplySheetSize turns the -1 into row 0.
    const bool is_row = options.Item >= 0 && options.Item < static_cast<int>(kSheetSizes.size());
    size_->selection = is_row ? options.Item : -1;
    portrait_->checked = !options.HV;
    landscape_->checked = options.HV;
    wireless_->checked = options.Wireless;
  }

  void ApplySize(Options& options) const {
    // Only the portrait button is read; landscape is whatever isn't portrait.
    options.HV = !portrait_->checked;
    options.Item = size_->selection;
    options.ApplySheetSize();
  }

  void Save(Options& options) const {
    options.Wireless = wireless_->checked;
    // Comes before the writing, because it takes over the direction and the row and brings the row
    // into range. The file thus gets the corrected Item.
    ApplySize(options);
    options.WriteOptions();
  }

  void End() const {
    platform::ChangeWindow(dialog_, [](platform::WindowInfo& info) { info.visible = false; });
  }

 private:
  platform::ControlState* StateOf(int id) const {
    return platform::StateOf(platform::FindControl(dialog_, id));
  }

  WindowHandle dialog_;
  platform::ControlState* size_;
  platform::ControlState* portrait_;
  platform::ControlState* landscape_;
  platform::ControlState* wireless_;
};

}  // namespace

std::optional<NetlistChoice> AskNetlistFile(WindowHandle owner, const std::string& initial_directory) {
  // Lives as long as the program and changes only after a successful choice, so cancelling keeps
  // the earlier path.
  static std::string last_path;

  const std::string title = LoadText(Text::OpenDialogTitle);
  const DialogWindow dialog(title, kOpenDialogControls, OpenDialogProcedure);
  const WindowHandle button = platform::FindControl(dialog.handle(), kOptionsButton);
  // Relabels the button. It has to happen before TitleOf(button) is read for the file chooser, and
  // OpenDialogProcedure ignores the button's command while the label is still the old one.
  platform::Send(dialog.handle(),
                 {.id = kControlColourMessage, .second = ControlColourArgument(button, ControlKind::Button)});

  const auto press_button = [&] {
    platform::Send(dialog.handle(), {.id = platform::kCommandMessage, .first = kOptionsButton});
  };
  const auto choice = platform::User().ChooseFiles({.owner = owner,
                                                    .title = title,
                                                    .filters = platform::ParseFileFilters(kNetlistFilters),
                                                    .initial_directory = initial_directory,
                                                    .initial_name = last_path,
                                                    .extra_button = TitleOf(button),
                                                    .on_extra_button = press_button});
  if (!choice) return std::nullopt;
  last_path = choice->paths.front();
  return NetlistChoice{last_path, static_cast<NetlistKind>(choice->filter_index)};
}

void OpenOptionsDialog() {
  const DialogWindow dialog("Page Setup", kPageSetupControls, PageSetupProcedure);
  // Checked before anything is shown, since PageSetupProcedure answers no message of an incomplete
  // dialog and could then neither fill nor end it.
  if (!PageSetup(dialog.handle()).is_whole()) return;
  // Loads the stored options into the controls, so it must come before the view runs.
  platform::Send(dialog.handle(), {.id = platform::kInitDialogMessage});
  platform::User().ShowDialog(
      {.window = dialog.handle(), .show = [&] { RunPageSetupView(dialog.handle()); }});
}

// The dialog's help button is taken over for the options, just before it is first shown.
std::int32_t OpenDialogProcedure(WindowHandle dialog, const Message& message) {
  const WindowHandle button = platform::FindControl(dialog, kOptionsButton);
  const std::string label = LoadText(Text::OptionsButton);
  if (message.id == kControlColourMessage) {
    // Colour messages arrive for other controls too; only the one that names this button changes
    // its title.
    if (message.second == ControlColourArgument(button, ControlKind::Button))
      platform::SetWindowTitle(button, label);
    return BackgroundFor(message);
  }
  if (message.id == platform::kCommandMessage && message.first == kOptionsButton &&
      TitleOf(button) == label) {
    OpenOptionsDialog();
  }
  return 0;
}

std::int32_t PageSetupProcedure(WindowHandle dialog, const Message& message) {
  PageSetup page(dialog);
  if (!page.is_whole()) return 0;
  Options& options = CurrentOptions();
  switch (message.id) {
    case platform::kInitDialogMessage:
      // Reads the file on each opening, so changes that were not saved to the row, direction or
      // wireless setting are replaced. Wx and Wy keep their values.
      options.ReadOptions();
      page.Show(options);
      return 1;
    case kControlColourMessage:
      return BackgroundFor(message);
    case platform::kCommandMessage:
      if (message.first == platform::kOkControl) page.Save(options);
      // OK has already saved at this point; Cancel only hides the window.
      if (message.first == platform::kOkControl || message.first == platform::kCancelControl) page.End();
      return 1;
    case platform::kCloseMessage:
      // Unlike Cancel, closing keeps the chosen size for this generation.
      page.ApplySize(options);
      page.End();
      return 1;
    default:
      return 0;
  }
}

}  // namespace pexin::schematic
