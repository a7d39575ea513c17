/*
 * Joins a Qt scroll area and the view behind it into one editor window. Qt's events reach view_
 * through the event handlers, and view_ calls back through the EditWindow overrides, which private
 * inheritance keeps from outside callers. After a key press or a caret placement on_change tells
 * the owner to look at the view again.
 */
#pragma once

#include <QAbstractScrollArea>
#include <QTimer>
#include <functional>
#include <optional>

#include "reports/app/report_view.h"
#include "reports/ui/fonts.h"

class QDialog;

namespace pexin::reports {

// The editor's window. It only translates between Qt and the view.
class EditWidget : public QAbstractScrollArea, private EditWindow {
 public:
  EditWidget(ViewFrame& frame, platform::WindowHandle main_window, QWidget* parent);

  CReportvuView& view() { return view_; }

  // The view's state may have changed.
  std::function<void()> on_change = [] {};
  std::function<void(QPoint on_screen)> on_popup_menu = [](QPoint) {};

 private:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* /*event*/) override { view_.OnSize(); }
  // Moving a bar must not shift the viewport, as the view scrolls its own content and asks for
  // repaints through Invalidate().
  void scrollContentsBy(int /*dx*/, int /*dy*/) override {}
  void focusInEvent(QFocusEvent* /*event*/) override { RestartBlinking(); }
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool /*next*/) override { return false; }  // Tab is text
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

  platform::WindowHandle MainWindow() const override { return main_window_; }
  // The viewport's size leaves out the scroll bars.
  Size ClientSize() const override { return {viewport()->width(), viewport()->height()}; }
  FontMetrics SelectFont(const LogFont& font) override;
  void Invalidate(Rect area) override;
  void SetScrollBars(const ScrollBar& horizontal, const ScrollBar& vertical) override;
  void PlaceCaret(std::optional<Point> top) override;
  void SetMouseCursor(MouseCursor cursor) override;
  void RepeatMouseMove() override { repeat_timer_.start(); }
  void ShowPopupMenu(Point at) override { on_popup_menu(viewport()->mapToGlobal(QPoint(at.x, at.y))); }
  bool HasClipboardText() const override;
  std::string ClipboardText() const override;
  void SetClipboardText(std::string_view text) override;
  void OpenFindDialog(FindDialogKind kind, const FindOptions& options) override;
  void RaiseFindDialog() override;
  void CloseFindDialog() override;

  void RestartBlinking();
  void ShowCaret(bool lit);

  platform::WindowHandle main_window_;
  // Constructed before the members below, so its constructor must not call window methods that use
  // the font, the caret or the timers.
  CReportvuView view_;
  ByteFont font_;
  QRect caret_;  // empty while it is hidden
  bool caret_lit_ = false;
  QTimer blink_timer_;
  QTimer repeat_timer_;
  // In viewport coordinates; the repeat timer sends it again while the mouse rests.
  Point pointer_;
  std::optional<MouseCursor> cursor_;
  QPoint wheel_rest_;  // of a notch
  // Null unless the dialog is open; the widget owns the dialog as its Qt parent.
  QDialog* find_dialog_ = nullptr;
};

}  // namespace pexin::reports
