/*
 * Declares the main window, which is at the same time the ViewFrame that its view calls for status
 * text, font measures and dialogs. The inheritance is private, so only the frame itself can hand
 * itself out in that role. Commands enter through Execute; UpdateState brings title, toolbar and
 * status bar into line afterwards.
 */
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <map>

#include "platform/window.h"
#include "reports/app/document.h"
#include "reports/app/report_view.h"
#include "reports/ui/printing.h"

class QComboBox;

namespace pexin::reports {

class EditWidget;
class StatusBar;

// The main window: menus, toolbar and status bar around the one view of the one document.
class CMainFrame : public QMainWindow, private ViewFrame {
 public:
  CMainFrame();

  CReportvuView& GetEditView() const;
  void OpenCommandLine(std::string_view command_line);
  // Does nothing while the command is disabled.
  void Execute(Command command);

 private:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* /*event*/) override { RecordPlace(); }
  void resizeEvent(QResizeEvent* /*event*/) override { RecordPlace(); }
  // Stops Qt's own context menu, which would offer to hide the toolbar.
  QMenu* createPopupMenu() override { return nullptr; }

  void SetMessageText(std::string_view text) override;
  void SetFindBoxText(std::string_view text) override;
  int Dpi() const override { return logicalDpiY(); }
  int CharacterHeight(const LogFont& font) const override;
  std::optional<std::string> AskLineNumber(std::string_view text) override;
  std::optional<std::string> AskProjectFindText(std::string_view text) override;
  std::optional<Preferences> AskPreferences(const Preferences& preferences) override;

  void RecordPlace() const;
  void MakeMenu(const Menu& menu);
  void MakeToolbar();
  void FitAlongToolbar(QWidget& separator, int width) const;
  void MakeFindBox();
  void MakeAccelerators();

  bool IsEnabled(Command command) const;
  bool IsChecked(Command command) const;
  void UpdateAction(Command command);
  void UpdateRecentFiles(QMenu& menu);
  void UpdateState();
  void ShowPopupMenu(QPoint on_screen);
  void FindFromBox();
  void ShowAbout();

  // Members are initialized in this order: editor_ needs the handle of window_, and document_
  // needs the view of editor_.
  platform::Window window_;
  StatusBar* status_bar_;
  QToolBar* toolbar_;
  QComboBox* find_box_;
  EditWidget* editor_;
  CReportvuDoc document_;
  Printing printing_{this};
  std::map<Command, QAction*> actions_;
  // Rebuilt by UpdateRecentFiles, which deletes the previous actions.
  QList<QAction*> recent_files_;
  QTimer idle_timer_;  // gathers the changes of one event into one UpdateState
  // Handed to the next Preferences sheet, so that it opens on the page last used.
  int preferences_page_ = 0;
};

}  // namespace pexin::reports
