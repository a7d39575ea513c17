#include <QMessageBox>
#include <vector>

#include "platform/ui/placement.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/windows.h"

namespace pexin::platform::ui {
namespace {

QMessageBox::Icon IconOf(Icon icon) {
  switch (icon) {
    case Icon::kError:
      return QMessageBox::Critical;
    case Icon::kWarning:
      return QMessageBox::Warning;
    case Icon::kInformation:
      return QMessageBox::Information;
    case Icon::kQuestion:
      return QMessageBox::Question;
    case Icon::kNone:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButton ButtonOf(Answer answer) {
  switch (answer) {
    case Answer::kCancel:
      return QMessageBox::Cancel;
    case Answer::kYes:
      return QMessageBox::Yes;
    case Answer::kNo:
      return QMessageBox::No;
    case Answer::kOk:
      break;
  }
  return QMessageBox::Ok;
}

std::vector<Answer> AnswersOf(Buttons buttons) {
  switch (buttons) {
    case Buttons::kOkCancel:
      return {Answer::kOk, Answer::kCancel};
    case Buttons::kYesNo:
      return {Answer::kYes, Answer::kNo};
    case Buttons::kYesNoCancel:
      return {Answer::kYes, Answer::kNo, Answer::kCancel};
    case Buttons::kOk:
      break;
  }
  return {Answer::kOk};
}

}  // namespace

Answer RunMessageBox(const MessageBoxRequest& request) {
  const std::vector<Answer> answers = AnswersOf(request.buttons);
  Owned<QMessageBox> box(request.owner);
  box.setIcon(IconOf(request.icon));
  box.setWindowTitle(ToQt(request.caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQt(request.text));
  box.setWindowFlag(Qt::WindowStaysOnTopHint);  // or a progress window could hide it
  for (const Answer answer : answers) box.addButton(ButtonOf(answer));
  box.setDefaultButton(ButtonOf(request.default_answer.value_or(answers.front())));
  box.setEscapeButton(ButtonOf(SafeAnswer(request.buttons)));

  const int pressed = box.exec();
  for (const Answer answer : answers) {
    if (pressed == ButtonOf(answer)) return answer;
  }
  return SafeAnswer(request.buttons);
}

}  // namespace pexin::platform::ui
