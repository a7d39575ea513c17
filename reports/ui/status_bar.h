#pragma once

#include <QStatusBar>
#include <string_view>

class QLabel;

namespace pexin::reports {

class KEditView;

// The message pane, and the panes for the caret's position, overwrite mode, the lock keys and read-only mode.
class StatusBar : public QStatusBar {
 public:
  explicit StatusBar(QWidget* parent);

  void SetMessageText(std::string_view text);
  void ShowStateOf(const KEditView& view);

 private:
  bool eventFilter(QObject* receiver, QEvent* event) override;
  QLabel* AddPane(const char* id, const QString& widest_text);

  QLabel* message_;
  QLabel* position_;
  QLabel* overwrite_;
  QLabel* caps_lock_;
  QLabel* num_lock_;
  QLabel* read_only_;
};

}  // namespace pexin::reports
