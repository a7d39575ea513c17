/*
 * Shows a message, the state of an edit view and the lock keys in a row of panes. The view's panes
 * change when ShowStateOf is called, while the lock panes follow key presses seen by a filter on
 * the whole application. They stay blank until the first key press.
 */
#include "reports/ui/status_bar.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

#include "reports/app/commands.h"
#include "reports/editor/edit_view.h"
#include "reports/editor/texts.h"
#include "reports/ui/qt_text.h"

namespace pexin::reports {
namespace {

constexpr char kOverwrite[] = "OVR";
constexpr char kCapsLock[] = "CAP";
constexpr char kNumLock[] = "NUM";
constexpr int kReadOnlyWidth = 4;
constexpr int kPanePadding = 8;

// Qt knows the lock keys only through the native state that a key event carries; X11 and Wayland agree on it.
constexpr quint32 kCapsLockBit = 0x02;
constexpr quint32 kNumLockBit = 0x10;

// The event holds the state from before the key went down.
bool IsLockedAfter(const QKeyEvent& press, Qt::Key key, quint32 bit) {
  // A press of the lock key itself flips the old state, and other keys leave it. Caps Lock pressed
  // with its bit clear gives true, and with its bit set gives false.
  return ((press.nativeModifiers() & bit) != 0) != (press.key() == key);
}

}  // namespace

// The texts given to AddPane only set the widths; the panes start out empty.
StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent),
      message_(new QLabel(ToQt(kIdlePrompt), this)),
      position_(AddPane("59136", ToQt(PositionText(99999, 99)).left(kPositionWidth))),
      overwrite_(AddPane("59140", kOverwrite)),
      caps_lock_(AddPane("59137", kCapsLock)),
      num_lock_(AddPane("59138", kNumLock)),
      read_only_(AddPane("59141", ToQt(FormatResString(RES_READ_ONLY)).left(kReadOnlyWidth))) {
  message_->setObjectName("message");
  addWidget(message_, 1);
  // On the application object the filter sees key presses whichever widget has the focus.
  QCoreApplication::instance()->installEventFilter(this);
}

void StatusBar::SetMessageText(std::string_view text) {
  // repaint() draws at once, so an unchanged text is not drawn again.
  if (message_->text() == ToQt(text)) return;
  message_->setText(ToQt(text));
  message_->repaint();  // it may announce a long search
}

void StatusBar::ShowStateOf(const KEditView& view) {
  position_->setText(ToQt(view.PositionIndicator()));
  overwrite_->setText(view.m_insertMode ? "" : kOverwrite);
  read_only_->setText(ToQt(view.ReadOnlyIndicator()));
}

bool StatusBar::eventFilter(QObject* /*receiver*/, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto& press = static_cast<const QKeyEvent&>(*event);
    caps_lock_->setText(IsLockedAfter(press, Qt::Key_CapsLock, kCapsLockBit) ? kCapsLock : "");
    num_lock_->setText(IsLockedAfter(press, Qt::Key_NumLock, kNumLockBit) ? kNumLock : "");
  }
  // The filter only watches. Returning true would keep the key from its receiver.
  return false;
}

QLabel* StatusBar::AddPane(const char* id, const QString& widest_text) {
  auto* pane = new QLabel(this);
  pane->setObjectName(id);
  pane->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  pane->setAlignment(Qt::AlignCenter);
  // The padding counts on both sides: a text 30 pixels wide gives a pane of at least 46.
  pane->setMinimumWidth(fontMetrics().horizontalAdvance(widest_text) + 2 * kPanePadding);
  addPermanentWidget(pane);
  return pane;
}

}  // namespace pexin::reports
