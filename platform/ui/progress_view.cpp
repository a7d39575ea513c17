// The owner of a progress window is busy and runs no event loop. So the window paints at once when it is told
// of a change, and input waits until the owner asks whether the user has cancelled.

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "platform/canvas.h"
#include "platform/export_guard.h"
#include "platform/ui/placement.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/windows.h"

namespace pexin::platform::ui {
namespace {

constexpr int kBorder = 1;
constexpr int kFontPixels = 12;
constexpr int kOwnerBarsHeight = 58;  // a title bar and two menu bars
constexpr int kRightScreenMargin = 7;
constexpr int kBottomScreenMargin = 5;
constexpr std::chrono::milliseconds kLongestWaitForScreen{500};

QPalette::ColorRole RoleOf(Color color) {
  switch (color) {
    case Color::kFace:
      return QPalette::Window;
    case Color::kLight:
      return QPalette::Light;
    case Color::kShadow:
      return QPalette::Dark;
    case Color::kHighlight:
    case Color::kTitleBar:
      return QPalette::Highlight;
    case Color::kTitleText:
      return QPalette::HighlightedText;
    case Color::kText:
      break;
  }
  return QPalette::WindowText;
}

class WidgetCanvas : public Canvas {
 public:
  WidgetCanvas(QPainter& painter, const QWidget& widget) : painter_(painter), widget_(widget) {}

  void Fill(const Rect& rect, Color color) override { painter_.fillRect(ToQRect(rect), Resolve(color)); }

  void Text(const Rect& rect, std::string_view text, FontWeight weight, Color color) override {
    QFont font = widget_.font();
    font.setBold(weight == FontWeight::kBold);
    painter_.setFont(font);
    painter_.setPen(Resolve(color));
    const QString fitted = painter_.fontMetrics().elidedText(ToQt(text), Qt::ElideMiddle, rect.width());
    painter_.drawText(ToQRect(rect), Qt::AlignCenter | Qt::TextSingleLine, fitted);
  }

 private:
  QColor Resolve(Color color) const { return widget_.palette().color(QPalette::Active, RoleOf(color)); }

  QPainter& painter_;
  const QWidget& widget_;
};

// An eighth of the way into the owner, below its menus, and wholly on the screen.
QPoint PlaceNear(WindowHandle owner, const QSize& size) {
  const auto info = InfoOf(owner);
  const QScreen* primary = QApplication::primaryScreen();
  const QRect near = info && info->rect.width() > 0 ? ToQRect(info->rect) : primary->geometry();
  const QScreen* holder = QApplication::screenAt(near.center());
  const QRect screen = (holder ? holder : primary)->geometry();

  const QPoint limit(screen.x() + screen.width() - size.width(),
                     screen.y() + screen.height() - size.height());
  const QPoint wanted(near.x() + near.width() / 8, near.y() + kOwnerBarsHeight);
  return {wanted.x() < limit.x() ? wanted.x() : limit.x() - kRightScreenMargin,
          wanted.y() < limit.y() ? wanted.y() : limit.y() - kBottomScreenMargin};
}

class ProgressWidget : public QWidget, public ProgressView {
 public:
  explicit ProgressWidget(const ProgressRequest& request)
      : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
        record_(request.window),
        paint_(request.paint) {
    setObjectName("progress");
    setCursor(Qt::WaitCursor);
    setAttribute(Qt::WA_QuitOnClose, false);
    QFont small = font();
    small.setPixelSize(kFontPixels);
    setFont(small);
    setFixedSize(ToQRect(request.client.Grown(kBorder)).size());
    move(PlaceNear(request.owner, size()));
    if (request.button) {
      AddButton(*request.button, request.button_rect);
    } else {
      setAttribute(Qt::WA_ShowWithoutActivating);
    }
  }

  // Nothing can be painted until the window system has put the window on the screen.
  void ShowAndWait() {
    show();
    QTimer::singleShot(kLongestWaitForScreen, &until_painted_, &QEventLoop::quit);
    if (!painted_)
      until_painted_.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
  }

  void Update(const ProgressState& state) override {
    setWindowTitle(ToQt(state.caption));
    setAccessibleDescription(ToQt(state.text));
    repaint();
  }

  // The same states as a click gives the button, so that it looks the same.
  void ShowButton(ButtonLook look) override {
    if (!button_ || !button_->isEnabled()) return;
    const bool enabled = look != ButtonLook::kDisabled;
    const bool down = look == ButtonLook::kPushed;
    if (enabled && button_->isDown() == down) return;
    button_->setDown(down);
    button_->setEnabled(enabled);
    button_->repaint();
  }

  bool PollCancel() override {
    if (button_) button_->setFocus();
    qApp->installEventFilter(this);
    QApplication::processEvents();
    qApp->removeEventFilter(this);
    return cancelled_;
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Shadow));
    painter.translate(kBorder, kBorder);
    WidgetCanvas canvas(painter, *this);
    Guard([&] { paint_(canvas); });
    painted_ = true;
    until_painted_.quit();
  }

  void moveEvent(QMoveEvent* /*event*/) override { RecordPlace(*this, record_); }

  // Only the owner closes the window.
  void closeEvent(QCloseEvent* event) override { event->ignore(); }

  // While the owner polls, Esc and Enter cancel whichever window they were meant for.
  bool eventFilter(QObject* /*receiver*/, QEvent* event) override {
    if (!button_ || event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    Cancel();
    return true;
  }

 private:
  void AddButton(const std::string& label, const Rect& rect) {
    button_ = new QPushButton(ToQt(label), this);
    button_->setObjectName(QString::number(kCancelControl));
    button_->setGeometry(ToQRect(rect).translated(kBorder, kBorder));
    button_->setDefault(true);
    button_->setCursor(Qt::ArrowCursor);
    connect(button_, &QPushButton::clicked, [this] { Cancel(); });
    // Polling serves the whole application's events; its other windows must not start anything meanwhile.
    setWindowModality(Qt::ApplicationModal);
  }

  void Cancel() {
    cancelled_ = true;
    ShowButton(ButtonLook::kDisabled);
  }

  WindowHandle record_;
  std::function<void(Canvas&)> paint_;
  QPushButton* button_ = nullptr;
  QEventLoop until_painted_;
  bool painted_ = false;
  bool cancelled_ = false;
};

}  // namespace

std::unique_ptr<ProgressView> OpenProgressView(const ProgressRequest& request) {
  auto widget = std::make_unique<ProgressWidget>(request);
  widget->ShowAndWait();
  return widget;
}

}  // namespace pexin::platform::ui
