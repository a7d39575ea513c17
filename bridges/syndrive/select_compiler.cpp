/*
 * Lets the user choose a compiler from a list that can be narrowed to VHDL or Abel. The dialog's
 * state is held in platform controls: the library fills the list through its handle, and this code
 * then sorts it and sets the button marks. Pressing a language button fills the list again, and OK
 * hands the selected name to the library.
 */
#include "bridges/syndrive/select_compiler.h"

#include <algorithm>

#include "platform/text.h"
#include "platform/user_interface.h"
#include "shared/synthesis.h"

namespace pexin::syndrive {
namespace {

// Empty without a selection.
std::string SelectedItem(const platform::ControlState& list) {
  return list.selection < 0 ? std::string() : list.items.at(list.selection);
}

void Sort(platform::ControlState& list) {
  // The selection is an index, which sorting makes stale, so the item is found again by its text.
  // With "b" and "A" and "b" selected, the index goes from 0 to 1.
  const std::string selected = SelectedItem(list);
  std::sort(list.items.begin(), list.items.end(), platform::LessNoCase());
  if (selected.empty()) return;
  list.selection =
      static_cast<int>(std::find(list.items.begin(), list.items.end(), selected) - list.items.begin());
}

}  // namespace

// The window has to be made first, since the list and the buttons take its handle as their parent.
SelectCompilerDlg::SelectCompilerDlg()
    : window_({.title = "Select Compiler"},
              [this](const platform::Message& message) {
                if (message.id == platform::kCommandMessage) OnCommand(message.first);
                return 0;
              }),
      list_({.class_name = std::string(platform::kComboBoxClass),
             .parent = window_.handle(),
             .control_id = kCompilerList}),
      vhdl_({.title = "VHDL", .parent = window_.handle(), .control_id = kVhdlButton}),
      abel_({.title = "Abel", .parent = window_.handle(), .control_id = kAbelButton}) {}

void SelectCompilerDlg::Run() {
  // A handle of 0 means that a control wasn't made, and the code below looks up their states
  // without a check.
  if (window_.handle() == 0 || list_.handle() == 0 || vhdl_.handle() == 0 || abel_.handle() == 0) return;
  // Fills the list before the dialog is shown, so that it opens with all languages.
  ListCompilers(H2X_ANY_LANGUAGE);
  platform::User().ShowDialog(
      {.window = window_.handle(), .show = [this] { ui::RunSelectCompilerView(window_.handle()); }});
}

void SelectCompilerDlg::OnCommand(int64_t control) {
  if (control == kVhdlButton) ListCompilers(H2X_VHDL);
  if (control == kAbelButton) ListCompilers(H2X_ABEL);
  if (control != platform::kOkControl) return;
  const std::string name = SelectedItem(*platform::StateOf(list_.handle()));
  // Without a selection, OK leaves the current compiler as it is.
  if (!name.empty()) H2X_SelectCompiler_Multi(name.c_str());
}

void SelectCompilerDlg::ListCompilers(int32_t language) {
  platform::ControlState& list = *platform::StateOf(list_.handle());
  list.enabled = true;  // Filling only ever disables it.
  // Takes the language by its address, so the marks below are set from its value after the call.
  H2X_InitCompilerList_Multi(list_.handle(), &language);
  Sort(list);
  platform::StateOf(abel_.handle())->checked = language == H2X_ABEL;
  // Any language other than Abel marks the VHDL button, so exactly one of the two is checked.
  platform::StateOf(vhdl_.handle())->checked = language != H2X_ABEL;
}

}  // namespace pexin::syndrive
