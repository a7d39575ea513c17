// Asking the user. Everything goes through one UserInterface: the one that the host installed; else the Qt
// one when there is a display; else one that never blocks, writes texts to standard error and gives the safe
// answers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/window.h"

namespace pexin::platform {

class Canvas;

enum class Icon { kNone, kError, kWarning, kInformation, kQuestion };
enum class Buttons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class Answer { kOk, kCancel, kYes, kNo };

// Cancel, else No, else OK.
Answer SafeAnswer(Buttons buttons);

struct MessageBoxRequest {
  WindowHandle owner = 0;
  std::string caption;
  std::string text;
  Icon icon = Icon::kNone;
  Buttons buttons = Buttons::kOk;
  std::optional<Answer> default_answer;  // the button that has the focus; else the first
};

struct FileFilter {
  std::string description;
  std::string patterns;  // "*.klb;*.klr", matched without case

  bool operator==(const FileFilter&) const = default;
};
// From "description|patterns|description|patterns|".
std::vector<FileFilter> ParseFileFilters(std::string_view text);

struct FileRequest {
  WindowHandle owner = 0;
  std::string title;
  std::vector<FileFilter> filters;
  size_t filter_index = 0;
  std::string initial_directory;
  std::string initial_name;
  std::string default_extension;  // without its dot
  bool for_saving = false;        // asks before an existing file is chosen
  bool must_exist = true;         // not when saving
  bool several = false;
  // One more button. It does not close the dialog.
  std::string extra_button;
  std::function<void()> on_extra_button;
};

struct FileChoice {
  std::vector<std::string> paths;  // full; at least one
  size_t filter_index = 0;
};

struct ProgressRequest {
  WindowHandle owner = 0;
  WindowHandle window = 0;  // the caller's record of the progress window; a view keeps its rectangle true
  Rect client;
  std::function<void(Canvas&)> paint;
  std::optional<std::string> button;  // the label of the cancel button, when there is one
  Rect button_rect;
};

// What `paint` draws, for a view that has no pixels.
struct ProgressState {
  std::string caption;
  std::string text;
  int percent = 0;

  bool operator==(const ProgressState&) const = default;
};

// How the cancel button is drawn. A disabled one stays so.
enum class ButtonLook { kReleased, kPushed, kDisabled };

// Closes when it is destroyed.
class ProgressView {
 public:
  virtual ~ProgressView() = default;
  // Shows the new state at once.
  virtual void Update(const ProgressState& state) = 0;
  // Draws the cancel button so at once, as the user's own mouse does. A view without pixels has none to draw.
  virtual void ShowButton(ButtonLook /*look*/) {}
  // Serves pending events and tells whether the user has cancelled.
  virtual bool PollCancel() = 0;
};

// A dialog of a component's own. Its values are those of the controls of `window` (FindControl, StateOf), and
// it ends through the message that `window` is sent: a kCommandMessage or kCloseMessage. So whoever stands in
// for the user sets the controls and sends that message, without any toolkit.
struct DialogRequest {
  WindowHandle window = 0;
  // Runs the component's Qt dialog; a modeless one is only opened. Called once an application object exists.
  std::function<void()> show;
  bool modal = true;
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  virtual Answer ShowMessage(const MessageBoxRequest& request) = 0;
  // Nothing when the user cancels.
  virtual std::optional<FileChoice> ChooseFiles(const FileRequest& request) = 0;
  // Null when no window can be made.
  virtual std::unique_ptr<ProgressView> OpenProgress(const ProgressRequest& request) = 0;
  virtual void ShowDialog(const DialogRequest& request) = 0;
  virtual void ShowHelp(std::string_view file, int context) = 0;
  virtual void Beep() = 0;
  // Calls nest: each `true` is undone by one `false`. See WaitCursor.
  virtual void SetWaitCursor(bool on) = 0;
};

// The interface without a user, and a base for hosts that answer only some requests themselves. It cancels
// modal dialogs and shows progress only when standard error is a terminal.
class ConsoleInterface : public UserInterface {
 public:
  Answer ShowMessage(const MessageBoxRequest& request) override;
  std::optional<FileChoice> ChooseFiles(const FileRequest& request) override;
  std::unique_ptr<ProgressView> OpenProgress(const ProgressRequest& request) override;
  void ShowDialog(const DialogRequest& request) override;
  void ShowHelp(std::string_view file, int context) override;
  void Beep() override {}
  void SetWaitCursor(bool /*on*/) override {}
};

UserInterface& User();

// Installs an interface for as long as it lives.
class ScopedUserInterface {
 public:
  explicit ScopedUserInterface(UserInterface& user);
  ScopedUserInterface(const ScopedUserInterface&) = delete;
  ScopedUserInterface& operator=(const ScopedUserInterface&) = delete;
  ~ScopedUserInterface();

 private:
  UserInterface* previous_;
};

// Shows the hourglass over the process's windows for as long as it lives, then the cursor from before.
class WaitCursor {
 public:
  WaitCursor() { user_.SetWaitCursor(true); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  ~WaitCursor() { user_.SetWaitCursor(false); }

 private:
  UserInterface& user_ = User();
};

// Whether Qt could open a window: $QT_QPA_PLATFORM names a platform, or the display that the environment
// names can be reached.
bool HasDisplay();

// The Qt interface is the library kQtInterfaceModule, so that a process that shows nothing never loads Qt.
// This is its entry; the interface lives as long as the process.
inline constexpr std::string_view kQtInterfaceModule = "pexin_platform_ui";
extern "C" UserInterface* PexinQtUserInterface();

}  // namespace pexin::platform
