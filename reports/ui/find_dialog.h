#pragma once

#include <QDialog>
#include <functional>

#include "reports/editor/edit_window.h"

class QBoxLayout;
class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace pexin::reports {

// The modeless Find or Replace dialog. It reports every button, Cancel included, and never closes itself.
class FindDialog : public QDialog {
 public:
  using Handler = std::function<void(FindAction, FindOptions)>;

  FindDialog(FindDialogKind kind, const FindOptions& options, QWidget* parent, Handler handler);

  void reject() override { Report(FindAction::kClose); }

 private:
  QLayout* MakeOptions(const FindOptions& options);
  void AddButton(QBoxLayout& column, const QString& label, FindAction action);
  void Report(FindAction action) const;

  Handler handler_;
  QLineEdit* find_text_;
  QLineEdit* replace_text_;
  QCheckBox* match_case_ = nullptr;
  QRadioButton* down_ = nullptr;
};

}  // namespace pexin::reports
