#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/window.h"
#include "reports/editor/canvas.h"
#include "reports/editor/log_font.h"

namespace pexin::reports {

// The keys that the editor acts on itself. Tab arrives as a character.
enum class Key {
  kPageUp,
  kPageDown,
  kHome,
  kEnd,
  kLeft,
  kRight,
  kUp,
  kDown,
  kBackspace,
  kEnter,
  kInsert,
  kDelete,
  kOther
};

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
};

enum class ScrollCode { kLineBack, kLineForward, kPageBack, kPageForward, kThumb };

struct ScrollBar {
  int maximum = 0;  // the last position that the thumb can reach; 0 hides the bar
  int page = 1;
  int position = 0;
};

enum class MouseCursor { kArrow, kIBeam, kDragMove, kDragCopy };

struct FindOptions {
  std::string find_text;
  std::string replace_text;
  bool match_case = false;
  bool search_down = true;
};

enum class FindDialogKind { kFind, kReplace };
enum class FindAction { kClose, kFindNext, kReplace, kReplaceAll };

// What the editor needs of the window system. Coordinates are pixels of the client area.
class EditWindow {
 public:
  virtual ~EditWindow() = default;

  // The owner of the editor's message boxes.
  virtual platform::WindowHandle MainWindow() const = 0;
  virtual Size ClientSize() const = 0;
  // Makes `font` the window's font and measures it.
  virtual FontMetrics SelectFont(const LogFont& font) = 0;
  // Asks for an OnDraw of that area.
  virtual void Invalidate(Rect area) = 0;
  virtual void SetScrollBars(const ScrollBar& horizontal, const ScrollBar& vertical) = 0;
  // The top of the caret, which is one row high; none hides it.
  virtual void PlaceCaret(std::optional<Point> top) = 0;

  virtual void SetMouseCursor(MouseCursor cursor) = 0;
  // Asks for the last mouse move to be reported again in a moment, while the button stays down.
  virtual void RepeatMouseMove() = 0;
  // Offers Cut, Copy and Paste.
  virtual void ShowPopupMenu(Point at) = 0;

  // Clipboard text has CR LF line ends.
  virtual bool HasClipboardText() const = 0;
  virtual std::string ClipboardText() const = 0;
  virtual void SetClipboardText(std::string_view text) = 0;

  // The modeless dialog answers through KEditView::OnFindReplace, except when it is closed from here.
  virtual void OpenFindDialog(FindDialogKind kind, const FindOptions& options) = 0;
  virtual void RaiseFindDialog() = 0;
  virtual void CloseFindDialog() = 0;
};

}  // namespace pexin::reports
