// Windows as addresses for messages. A window here is a record, not pixels: whoever shows something on the
// screen keeps a Window beside it. Handles are valid in every process of the user that has the same
// PEXIN_HOME, and a window is gone when its process is.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/geometry.h"

namespace pexin::platform {

// 1 to 32767, so that it fits every argument and text that carries one; 0 is no window.
using WindowHandle = int32_t;

using MessageId = uint32_t;
inline constexpr MessageId kActivateMessage = 0x0006;  // asks the window to come to the front
inline constexpr MessageId kCloseMessage = 0x0010;
inline constexpr MessageId kCopyDataMessage = 0x004A;
inline constexpr MessageId kInitDialogMessage = 0x0110;
inline constexpr MessageId kCommandMessage = 0x0111;  // `first` is the control's id

inline constexpr int kOkControl = 1;
inline constexpr int kCancelControl = 2;

inline constexpr size_t kMaxMessageData = 1 << 20;

struct Message {
  MessageId id = 0;
  int64_t first = 0;
  int64_t second = 0;
  // Copied to the receiver along with the message; at most kMaxMessageData bytes.
  uint32_t data_kind = 0;
  Bytes data;

  bool operator==(const Message&) const = default;
};

using MessageHandler = std::function<int64_t(const Message&)>;

struct WindowInfo {
  std::string class_name;
  std::string title;  // of a control: its text
  bool visible = true;
  Rect rect;
  WindowHandle parent = 0;  // nonzero for a control
  int control_id = 0;
};

// The classes of the controls that hold a list.
inline constexpr std::string_view kListBoxClass = "ListBox";
inline constexpr std::string_view kComboBoxClass = "ComboBox";

// What a control holds beyond its text. Only its own process sees it.
struct ControlState {
  std::vector<std::string> items;
  int selection = -1;
  bool checked = false;
  bool enabled = true;
};

// Why no window can be made in this process, or nothing when one can.
std::optional<std::string> WhyNoWindow();

// Owns a window.
class Window {
 public:
  Window() = default;
  // handle() is 0 when the window could not be made.
  explicit Window(const WindowInfo& info, MessageHandler handler = {});
  Window(Window&& other) noexcept;
  Window& operator=(Window other) noexcept;
  ~Window();

  WindowHandle handle() const { return handle_; }

 private:
  WindowHandle handle_ = 0;
};

// ---- Any process's windows ----

std::optional<WindowInfo> InfoOf(WindowHandle window);
bool IsWindow(WindowHandle window);
// The windows without a parent.
std::vector<WindowHandle> TopLevelWindows();
// One of those that has this class and title, compared without case; an empty text matches any.
WindowHandle FindWindow(std::string_view class_name, std::string_view title = {});

// Waits for the handler's answer and serves the messages sent to this process meanwhile. Nothing when there
// is no such window or its process dies first.
std::optional<int64_t> Send(WindowHandle window, const Message& message);
// Queues the message; it arrives even when the sender has ended by then.
bool Post(WindowHandle window, const Message& message);
// Asks whoever shows the window to restore it and bring it to the front.
inline bool BringToTop(WindowHandle window) { return Post(window, {.id = kActivateMessage}); }

// The same number, 0xC000 or above, for the same name in every process; 0 on failure.
MessageId RegisterMessage(std::string_view name);

// ---- This process's windows ----

// False when the window is not ours.
bool ChangeWindow(WindowHandle window, const std::function<void(WindowInfo&)>& change);
bool SetWindowTitle(WindowHandle window, std::string_view title);

WindowHandle FindControl(WindowHandle parent, int control_id);
// Null when the window is not ours. Valid while the window lives.
ControlState* StateOf(WindowHandle control);

}  // namespace pexin::platform
