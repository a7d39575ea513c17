#pragma once

#include <QDialog>

#include "reports/app/report_view.h"

class QCheckBox;
class QLineEdit;
class QTabWidget;

namespace pexin::reports {

class PPageFonts;

class C_PPage_Editor : public QWidget {
 public:
  C_PPage_Editor(Preferences& values, QWidget* parent);

  // Stores the page's values; false, and nothing stored, when the tab size is not valid.
  bool Store();
  void ExplainTabSize();

 private:
  Preferences& values_;
  QLineEdit* tab_size_;
  QCheckBox* show_margin_;
  QCheckBox* auto_indent_;
};

class C_PSheet_Options : public QDialog {
 public:
  C_PSheet_Options(Preferences values, int first_page, QWidget* parent);

  const Preferences& values() const { return values_; }
  int CurrentPage() const;

  void accept() override;

 private:
  // False when the page's values are not valid; it is then the current page, and the user has been told.
  bool LeaveEditorPage();

  Preferences values_;
  QTabWidget* pages_;
  C_PPage_Editor* editor_page_;
  PPageFonts* fonts_page_;
};

}  // namespace pexin::reports
