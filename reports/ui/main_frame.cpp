/*
 * Builds the main window around one edit view and turns menu, toolbar, popup and key choices into
 * a Command for Execute. The menus create the actions, which the toolbar then shares and the popup
 * menu takes its labels from. Execute carries out file, print and window commands itself, passes
 * the rest to the view and ends in UpdateState. Changes of the text and the clipboard reach
 * UpdateState through idle_timer_. The last methods answer the view's requests for messages, font
 * measures and dialogs.
 */
#include "reports/ui/main_frame.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QToolBar>
#include <algorithm>
#include <utility>

#include "platform/format.h"
#include "platform/scope_exit.h"
#include "platform/ui/placement.h"
#include "reports/app/profile.h"
#include "reports/editor/texts.h"
#include "reports/ui/edit_widget.h"
#include "reports/ui/icons.h"
#include "reports/ui/preferences_sheet.h"
#include "reports/ui/qt_text.h"
#include "reports/ui/status_bar.h"
#include "reports/ui/text_dialogs.h"
#include "shared/tieup32.h"

namespace pexin::reports {
namespace {

constexpr QSize kInitialSize(860, 600);
constexpr QSize kButtonImageSize(16, 16);
constexpr int kFindBoxFontPixels = 12;

QString IdOf(Command command) { return QString::number(static_cast<int>(command)); }

}  // namespace

CMainFrame::CMainFrame()
    : window_({.class_name = "ReportBrowser"}),
      status_bar_(new StatusBar(this)),
      toolbar_(addToolBar(ToQt(kToolbarCaption))),
      find_box_(new QComboBox(toolbar_)),
      editor_(new EditWidget(*this, window_.handle(), this)),
      document_(editor_->view()) {
  setCentralWidget(editor_);
  setStatusBar(status_bar_);
  // The menus come first, because MakeToolbar looks its actions up with at(), which throws for a
  // command that no menu has added.
  for (const Menu& menu : Menus()) MakeMenu(menu);
  MakeToolbar();
  MakeFindBox();
  MakeAccelerators();
  resize(kInitialSize.boundedTo(screen()->availableSize()));

  // Without an interval the timer fires once the pending events are done; a further start before
  // that only restarts it, so a burst of changes costs one update.
  idle_timer_.setSingleShot(true);
  connect(&idle_timer_, &QTimer::timeout, this, &CMainFrame::UpdateState);
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &idle_timer_, qOverload<>(&QTimer::start));
  editor_->on_change = [this] { idle_timer_.start(); };
  editor_->on_popup_menu = [this](QPoint on_screen) { ShowPopupMenu(on_screen); };
  editor_->setFocus();
  GetEditView().OnCreate(DefaultFont(logicalDpiY()));
  UpdateState();
}

CReportvuView& CMainFrame::GetEditView() const { return editor_->view(); }

void CMainFrame::OpenCommandLine(std::string_view command_line) {
  document_.OpenCommandLine(command_line);
  UpdateState();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // A false from SaveModified keeps the window open. OnDestroy must therefore wait until the event
  // is accepted.
  event->setAccepted(document_.SaveModified());
  if (event->isAccepted()) GetEditView().OnDestroy();
}

// Until the window is shown, the window manager has not chosen its place.
void CMainFrame::RecordPlace() const {
  if (isVisible()) platform::ui::RecordPlace(*this, window_.handle());
}

// ---- Menus, toolbar and keys ----

void CMainFrame::MakeMenu(const Menu& menu) {
  QMenu* popup = menuBar()->addMenu(ToQt(menu.title));
  for (const MenuItem& item : menu.items) {
    if (item.command == Command::kSeparator) {
      popup->addSeparator();
      continue;
    }
    QAction* action = popup->addAction(IconOf(item.command), ToQt(item.label));
    action->setObjectName(IdOf(item.command));
    action->setStatusTip(ToQt(item.prompt));
    action->setToolTip(ToQt(item.tool_tip));
    action->setCheckable(item.checkable);
    // The lambda keeps a reference to the item, so the tables behind Menus() have to outlive the
    // window.
    connect(action, &QAction::triggered, this, [this, &item] { Execute(item.command); });
    actions_[item.command] = action;
  }
  // UpdateState refreshes just the commands on the toolbar; the others get their state here,
  // whenever their menu opens.
  connect(popup, &QMenu::aboutToShow, this, [this, &menu, popup] {
    for (const MenuItem& item : menu.items) {
      if (item.command != Command::kSeparator) UpdateAction(item.command);
      if (item.command == Command::kRecentFile) UpdateRecentFiles(*popup);
    }
  });
}

void CMainFrame::MakeToolbar() {
  toolbar_->setObjectName(IdOf(Command::kToolbar));
  toolbar_->setIconSize(kButtonImageSize);
  for (const ToolbarItem& item : ToolbarItems()) {
    if (item.command == Command::kFindBox) {
      find_box_->setFixedWidth(item.width);
      toolbar_->addWidget(find_box_);
    } else if (item.command != Command::kSeparator) {
      toolbar_->addAction(actions_.at(item.command));
    } else if (item.width == 0) {
      toolbar_->addSeparator();
    } else {
      QWidget* separator = toolbar_->widgetForAction(toolbar_->addSeparator());
      const auto fit = [this, separator, width = item.width] { FitAlongToolbar(*separator, width); };
      fit();
      // The separator is the context object, so the connection ends with it. A turned toolbar
      // needs the fixed extent on the other axis.
      connect(toolbar_, &QToolBar::orientationChanged, separator, fit);
    }
  }
}

// The layout puts its spacing on either side of the separator, so the separator itself takes what is left.
void CMainFrame::FitAlongToolbar(QWidget& separator, int width) const {
  // With a width of 8 and a spacing of 3 the separator takes 2; a width below twice the spacing
  // gives 0.
  const int extent = std::max(width - 2 * toolbar_->layout()->spacing(), 0);
  if (toolbar_->orientation() == Qt::Horizontal) {
    separator.setMinimumSize(extent, 0);
    separator.setMaximumSize(extent, QWIDGETSIZE_MAX);
  } else {
    separator.setMinimumSize(0, extent);
    separator.setMaximumSize(QWIDGETSIZE_MAX, extent);
  }
}

void CMainFrame::MakeFindBox() {
  find_box_->setObjectName(IdOf(Command::kFindBox));
  find_box_->setStatusTip(ToQt(kFindBoxItem.prompt));
  find_box_->setToolTip(ToQt(kFindBoxItem.tool_tip));
  find_box_->setEditable(true);
  find_box_->setCompleter(nullptr);
  // SetFindBoxText does the inserting, newest on top, so Enter must not add an entry by itself.
  find_box_->setInsertPolicy(QComboBox::NoInsert);
  QFont bold = find_box_->font();
  bold.setPixelSize(kFindBoxFontPixels);
  bold.setBold(true);
  find_box_->setFont(bold);
  connect(find_box_->lineEdit(), &QLineEdit::returnPressed, this, &CMainFrame::FindFromBox);
}

void CMainFrame::MakeAccelerators() {
  for (const Accelerator& accelerator : Accelerators()) {
    auto* shortcut = new QShortcut(QKeySequence(ToQt(accelerator.key)), editor_);
    // Keys that edit text work only while the editor has the focus, so that the find box keeps its
    // own use of them.
    shortcut->setContext(accelerator.edits_text ? Qt::WidgetShortcut : Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, &accelerator] { Execute(accelerator.command); });
  }
}

void CMainFrame::ShowPopupMenu(QPoint on_screen) {
  auto* popup = new QMenu(this);
  // The call to popup() returns at once, so the menu has to delete itself when it closes.
  popup->setAttribute(Qt::WA_DeleteOnClose);
  for (const Command command : kPopupCommands) {
    // Cuts the label at its tab, after which Qt menus show the shortcut text.
    const QString label = actions_.at(command)->text().section('\t', 0, 0);
    popup->addAction(label, this, [this, command] { Execute(command); })->setEnabled(IsEnabled(command));
  }
  popup->popup(on_screen);
}

// ---- The state of the commands ----

bool CMainFrame::IsEnabled(Command command) const {
  if (command == Command::kSend) return CReportvuDoc::CanSend();
  return command != Command::kRecentFile && GetEditView().IsEnabled(command);
}

bool CMainFrame::IsChecked(Command command) const {
  // isHidden tells of the bar's own state; isVisible would also be false while the window itself
  // is not yet shown, as in the constructor's UpdateState.
  if (command == Command::kToolbar) return !toolbar_->isHidden();
  if (command == Command::kStatusBar) return !status_bar_->isHidden();
  return GetEditView().IsChecked(command);
}

void CMainFrame::UpdateAction(Command command) {
  actions_.at(command)->setEnabled(IsEnabled(command));
  actions_.at(command)->setChecked(IsChecked(command));
}

// The files take the place of the greyed "Recent File".
void CMainFrame::UpdateRecentFiles(QMenu& menu) {
  QAction* placeholder = actions_.at(Command::kRecentFile);
  // Deleting an action also takes it out of the menu. The exchange empties the list first, so that
  // the numbering starts at 1 again.
  qDeleteAll(std::exchange(recent_files_, {}));
  for (const std::string& path : RecentFiles()) {
    // The digit becomes the access key, and doubled ampersands show as plain ones: a first path
    // a&b.txt gives "&1 a&&b.txt".
    const QString label = QString("&%1 ").arg(recent_files_.size() + 1) + ToQt(path).replace('&', "&&");
    auto* action = new QAction(label, this);
    action->setStatusTip(placeholder->statusTip());
    // Copies the path, since the click comes long after the loop has ended.
    connect(action, &QAction::triggered, this, [this, path] {
      document_.OpenRecent(path);
      UpdateState();
    });
    recent_files_.append(action);
  }
  // The placeholder stays in the menu even when hidden, as the place to insert before next time.
  menu.insertActions(placeholder, recent_files_);
  placeholder->setVisible(recent_files_.isEmpty());
}

void CMainFrame::UpdateState() {
  for (const ToolbarItem& item : ToolbarItems()) {
    if (actions_.contains(item.command)) UpdateAction(item.command);
  }
  status_bar_->ShowStateOf(GetEditView());
  const std::string title = platform::Format("%s - %s", document_.Title(), kApplicationTitle);
  if (windowTitle() == ToQt(title)) return;
  setWindowTitle(ToQt(title));
  platform::SetWindowTitle(window_.handle(), title);
}

// ---- Commands ----

void CMainFrame::Execute(Command command) {
  CReportvuView& view = GetEditView();
  // Updates the state on every way out of the switch, the returns included.
  const platform::ScopeExit update([this] { UpdateState(); });
  using enum Command;
  switch (command) {
    case kNew:
      return document_.New();
    case kOpen:
      return document_.Open();
    case kSave:
      return void(document_.Save());
    case kSaveAs:
      return void(document_.SaveAs());
    case kPrint:
      return printing_.Print(view, document_.Title());
    case kPrintPreview:
      return printing_.Preview(view, document_.Title());
    case kPrintSetup:
      return printing_.Setup();
    case kSend:
      return document_.Send();
    case kExit:
      return void(close());
    case kFindAgain:
      // In the find box the key searches for the text typed there; elsewhere it repeats the view's
      // search.
      return find_box_->hasFocus() ? FindFromBox() : view.Execute(kFindNext);
    case kToolbar:
      return toolbar_->setHidden(!toolbar_->isHidden());
    case kStatusBar:
      return status_bar_->setHidden(!status_bar_->isHidden());
    case kAbout:
      return ShowAbout();
    default:
      return view.Execute(command);
  }
}

void CMainFrame::FindFromBox() {
  const std::string text = ToLineBytes(find_box_->currentText());
  if (text.empty()) return;
  // Shows the converted text again, so that the box holds what is searched for, and puts it on the
  // list.
  SetFindBoxText(text);
  GetEditView().m_findText = text;
  GetEditView().FindNext();
}

void CMainFrame::ShowAbout() {
  const QIcon icon = windowIcon();
  ShowAboutBox(window_.handle(), &icon, ABOUT_REPORT_BROWSER);
}

// ---- Services for the view ----

void CMainFrame::SetMessageText(std::string_view text) { status_bar_->SetMessageText(text); }

void CMainFrame::SetFindBoxText(std::string_view text) {
  const QString shown = FromBytes(text);
  // MatchFixedString ignores case: with Total on the list, total adds no row but still becomes the
  // box's text.
  if (find_box_->findText(shown, Qt::MatchFixedString) < 0) find_box_->insertItem(0, shown);
  if (find_box_->currentText() != shown) find_box_->setEditText(shown);
}

// QFontInfo reports the size of the font really found, which can differ from the requested one.
int CMainFrame::CharacterHeight(const LogFont& font) const { return QFontInfo(ToQFont(font)).pixelSize(); }

std::optional<std::string> CMainFrame::AskLineNumber(std::string_view text) {
  return CGoToDlg(this).Ask(text);
}

std::optional<std::string> CMainFrame::AskProjectFindText(std::string_view text) {
  return CFindInProjectDlg(this).Ask(text);
}

std::optional<Preferences> CMainFrame::AskPreferences(const Preferences& preferences) {
  C_PSheet_Options sheet(preferences, preferences_page_, this);
  const bool accepted = sheet.exec() == QDialog::Accepted;
  // Remembers the page after Cancel too; only the values depend on acceptance.
  preferences_page_ = sheet.CurrentPage();
  return accepted ? std::optional(sheet.values()) : std::nullopt;
}

}  // namespace pexin::reports
