// The modal dialogs that ask for one line of text.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <string_view>

class QLineEdit;

namespace pexin::reports {

class TextDialog : public QDialog {
 public:
  // Shows the dialog with `text` in its field; nothing when it is cancelled.
  std::optional<std::string> Ask(std::string_view text);

 protected:
  struct Look {
    const char* caption;
    const char* label;
    const char* field_id;
    int field_characters;
    const char* accept_label;
  };

  TextDialog(const Look& look, QWidget* parent);

 private:
  QLineEdit* field_;
};

class CGoToDlg : public TextDialog {
 public:
  explicit CGoToDlg(QWidget* parent) : TextDialog({"Go To", "Line:", "1010", 15, "OK"}, parent) {}
};

class CFindInProjectDlg : public TextDialog {
 public:
  explicit CFindInProjectDlg(QWidget* parent)
      : TextDialog({"Find in Project", "Fi&nd what:", "12", 32, "&Find"}, parent) {}
};

}  // namespace pexin::reports
