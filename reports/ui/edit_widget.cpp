/*
 * Carries Qt's events to the view and the view's requests back to Qt. Input handlers convert keys,
 * points and scroll actions and call the view, which answers through the window methods: scroll
 * bar states, a caret position, areas to repaint. Those requests draw nothing themselves;
 * paintEvent() draws later, from the view's state and the caret fields. Two timers add events of
 * their own, one blinking the caret and one repeating the last mouse move.
 */
#include "reports/ui/edit_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <utility>

#include "reports/ui/find_dialog.h"
#include "reports/ui/icons.h"
#include "reports/ui/painter_canvas.h"
#include "reports/ui/qt_text.h"

namespace pexin::reports {
namespace {

constexpr std::chrono::milliseconds kAutoScrollInterval{40};
constexpr int kCaretWidth = 2;

constexpr std::pair<Qt::Key, Key> kKeys[] = {
    {Qt::Key_PageUp, Key::kPageUp}, {Qt::Key_PageDown, Key::kPageDown}, {Qt::Key_Home, Key::kHome},
    {Qt::Key_End, Key::kEnd},       {Qt::Key_Left, Key::kLeft},         {Qt::Key_Right, Key::kRight},
    {Qt::Key_Up, Key::kUp},         {Qt::Key_Down, Key::kDown},         {Qt::Key_Return, Key::kEnter},
    {Qt::Key_Enter, Key::kEnter},   {Qt::Key_Insert, Key::kInsert},     {Qt::Key_Backspace, Key::kBackspace},
    {Qt::Key_Delete, Key::kDelete},
};

Key KeyOf(const QKeyEvent& event) {
  for (const auto& [qt_key, key] : kKeys) {
    if (event.key() == qt_key) return key;
  }
  return Key::kOther;
}

Modifiers ModifiersOf(Qt::KeyboardModifiers held) {
  return {.shift = held.testFlag(Qt::ShiftModifier), .ctrl = held.testFlag(Qt::ControlModifier)};
}

// What a key that the editor does not act on itself types. With Ctrl a letter gives its control character.
QString TextOf(const QKeyEvent& event) {
  const int key = event.key();
  if (event.modifiers().testFlag(Qt::ControlModifier)) {
    // Ctrl+C gives 67 - 65 + 1 = 3; Ctrl with a key other than A to Z types nothing.
    return key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(key - Qt::Key_A + 1)) : QString();
  }
  return key == Qt::Key_Backtab ? QStringLiteral("\t") : event.text();
}

Point PointOf(const QMouseEvent& event) { return {event.pos().x(), event.pos().y()}; }

ScrollCode ScrollCodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      return ScrollCode::kLineBack;
    case QAbstractSlider::SliderSingleStepAdd:
      return ScrollCode::kLineForward;
    case QAbstractSlider::SliderPageStepSub:
      return ScrollCode::kPageBack;
    case QAbstractSlider::SliderPageStepAdd:
      return ScrollCode::kPageForward;
    default:
      return ScrollCode::kThumb;
  }
}

// The range comes first because setValue() clamps to it: with an old maximum of 10, position 50
// would end up at 10.
void Apply(const ScrollBar& state, QScrollBar& bar) {
  bar.setRange(0, state.maximum);
  bar.setPageStep(state.page);
  bar.setValue(state.position);
}

}  // namespace

EditWidget::EditWidget(ViewFrame& frame, platform::WindowHandle main_window, QWidget* parent)
    : QAbstractScrollArea(parent), main_window_(main_window), view_(*this, frame) {
  setAttribute(Qt::WA_InputMethodEnabled);  // for characters that are typed with a dead key
  setContextMenuPolicy(Qt::PreventContextMenu);
  // Qt does not clear the background first, so OnDraw() has to fill the whole area it is given.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);

  // setValue() does not emit actionTriggered, so Apply() causes no call back into the view. When
  // the signal comes, the slider position is already the new one, though the bar's value is not.
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
    view_.OnVScroll(ScrollCodeOf(action), verticalScrollBar()->sliderPosition());
  });
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
    view_.OnHScroll(ScrollCodeOf(action), horizontalScrollBar()->sliderPosition());
  });
  connect(&blink_timer_, &QTimer::timeout, this, [this] { ShowCaret(!caret_lit_); });
  // The timer fires once per RepeatMouseMove(), so the repeating ends as soon as the view stops
  // asking for it.
  repeat_timer_.setSingleShot(true);
  repeat_timer_.setInterval(kAutoScrollInterval);
  connect(&repeat_timer_, &QTimer::timeout, this,
          [this] { view_.OnMouseMove(pointer_, ModifiersOf(QGuiApplication::keyboardModifiers())); });
}

void EditWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  PainterCanvas canvas(painter, font_, font_);
  const QRect area = event->rect();
  view_.OnDraw(canvas, {area.x(), area.y(), area.x() + area.width(), area.y() + area.height()});
  if (caret_lit_) {
    // The caret inverts the pixels below it, so it has to come after OnDraw(). The fill colour has
    // no effect.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.fillRect(caret_, Qt::black);
  }
}

// The menu or dialog that takes the focus also takes the release of a mouse button that is down.
void EditWidget::focusOutEvent(QFocusEvent* /*event*/) {
  view_.OnKillFocus();
  RestartBlinking();
}

void EditWidget::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) return event->ignore();
  const Key key = KeyOf(*event);
  const Modifiers modifiers = ModifiersOf(event->modifiers());
  view_.OnKeyDown(key, modifiers);
  // The keys in kKeys go to OnKeyDown() alone; their text, such as the CR of Enter, must not be
  // typed as well.
  if (key == Key::kOther) {
    for (const QChar character : TextOf(*event)) view_.OnChar(character.toLatin1(), modifiers);
  }
  on_change();
}

void EditWidget::inputMethodEvent(QInputMethodEvent* event) {
  for (const QChar character : event->commitString()) view_.OnChar(character.toLatin1(), {});
}

void EditWidget::mousePressEvent(QMouseEvent* event) {
  pointer_ = PointOf(*event);
  if (event->button() == Qt::LeftButton) view_.OnLButtonDown(pointer_);
  if (event->button() == Qt::RightButton) view_.OnRButtonDown(pointer_);
}

void EditWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends a double click in place of the second press, so for the other buttons it is handled
  // as a press.
  if (event->button() != Qt::LeftButton) return mousePressEvent(event);
  view_.OnLButtonDblClk(PointOf(*event));
}

void EditWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) view_.OnLButtonUp(PointOf(*event), ModifiersOf(event->modifiers()));
}

void EditWidget::mouseMoveEvent(QMouseEvent* event) {
  // A report of no movement must not turn a click into a drag.
  if (std::exchange(pointer_, PointOf(*event)) == PointOf(*event)) return;
  view_.OnMouseMove(pointer_, ModifiersOf(event->modifiers()));
}

void EditWidget::wheelEvent(QWheelEvent* event) {
  constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
  // Fine wheels send parts of a notch, which add up here. At three lines per notch of 120, deltas
  // of 15 count 45 each: the third brings the rest to -135, which scrolls one line back and leaves
  // -15.
  wheel_rest_ -= event->angleDelta() * QApplication::wheelScrollLines();
  const QPoint steps(wheel_rest_.x() / kNotch, wheel_rest_.y() / kNotch);
  wheel_rest_ -= steps * kNotch;
  view_.ScrollBy(steps.x() * view_.GetLineHeight(), steps.y());
}

FontMetrics EditWidget::SelectFont(const LogFont& font) {
  // paintEvent() draws with this same font, so the metrics returned to the view match what appears
  // on the screen.
  font_ = ByteFont(ToQFont(font));
  return font_.metrics();
}

void EditWidget::Invalidate(Rect area) { viewport()->update(ToQRect(area)); }

void EditWidget::SetScrollBars(const ScrollBar& horizontal, const ScrollBar& vertical) {
  Apply(horizontal, *horizontalScrollBar());
  Apply(vertical, *verticalScrollBar());
}

void EditWidget::PlaceCaret(std::optional<Point> top) {
  // The old place must be marked for repainting before caret_ is overwritten; RestartBlinking()
  // takes care of the new one.
  viewport()->update(caret_);
  caret_ = top ? QRect(top->x, top->y, kCaretWidth, view_.GetLineHeight()) : QRect();
  RestartBlinking();
  on_change();
}

void EditWidget::RestartBlinking() {
  // With the focus, each restart begins with the lit phase, so the caret stays visible while it
  // moves. A flash time of 1000 ms gives 500 ms per phase, and 0 or less gives a steady caret.
  ShowCaret(hasFocus() && !caret_.isEmpty());
  const int half_period = QApplication::cursorFlashTime() / 2;
  if (caret_lit_ && half_period > 0) {
    blink_timer_.start(half_period);
  } else {
    blink_timer_.stop();
  }
}

void EditWidget::ShowCaret(bool lit) {
  caret_lit_ = lit;
  viewport()->update(caret_);
}

void EditWidget::SetMouseCursor(MouseCursor cursor) {
  // cursor_ starts empty, so the first call sets the cursor whatever it is.
  if (std::exchange(cursor_, cursor) != cursor) viewport()->setCursor(CursorOf(cursor));
}

bool EditWidget::HasClipboardText() const {
  const QMimeData* content = QGuiApplication::clipboard()->mimeData();
  return content != nullptr && content->hasText();
}

// The desktop's clipboard ends lines with LF.
std::string EditWidget::ClipboardText() const {
  // CR LF is reduced to LF first; otherwise its LF would be expanded again, to CR CR LF.
  // SplitClipboardText() does not cut at a lone LF, so each line end needs its CR.
  return ToBytes(QGuiApplication::clipboard()->text().replace("\r\n", "\n").replace('\n', "\r\n"));
}

void EditWidget::SetClipboardText(std::string_view text) {
  QGuiApplication::clipboard()->setText(FromBytes(text).replace("\r\n", "\n"));
}

void EditWidget::OpenFindDialog(FindDialogKind kind, const FindOptions& options) {
  // find_dialog_ holds one dialog, so an open one has to be closed before the next is opened.
  find_dialog_ = new FindDialog(kind, options, this, [this](FindAction action, FindOptions chosen) {
    view_.OnFindReplace(action, std::move(chosen));
  });
  // In the corner, since the editor scrolls a match to the middle of the window.
  find_dialog_->adjustSize();
  find_dialog_->move(
      viewport()->mapToGlobal(QPoint(std::max(viewport()->width() - find_dialog_->width(), 0), 0)));
  find_dialog_->show();
}

void EditWidget::RaiseFindDialog() {
  find_dialog_->raise();
  find_dialog_->activateWindow();
}

void EditWidget::CloseFindDialog() {
  find_dialog_->hide();
  std::exchange(find_dialog_, nullptr)->deleteLater();  // one of its buttons may be calling
}

}  // namespace pexin::reports
