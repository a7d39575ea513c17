// Works an option sheet as a user would. Controls are those of the page in front, or the sheet's own buttons;
// one that is missing, hidden or disabled fails the test when it is used.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace pexin::synthesis {

class SheetDriver {
 public:
  // Runs `show`, calls `use` while its modal dialog is open, and cancels that if it is still open afterwards.
  static void Drive(const std::function<void()>& show, const std::function<void(SheetDriver&)>& use);

  std::string Caption() const;
  bool IsOpen() const;
  std::vector<int> Pages() const;
  int CurrentPage() const;
  // The page in front may refuse to be left.
  void GoTo(int page);

  // Every visible control of the page in front, in order, as "id" with marks behind it: "*" when it is
  // checked,
  // "-" when it is disabled, and "=text" for the contents of edits and combo boxes. For example "1017* 1018
  // 1120=16".
  std::string Controls() const;
  bool IsEnabled(int id) const;
  // The label or the contents.
  std::string Text(int id) const;
  // Of a combo box or a list.
  std::vector<std::string> Items(int id) const;

  void Click(int id);
  // Replaces the text of an edit or an editable combo box.
  void Type(int id, const std::string& text);
  // Items of a combo box or a list.
  void Select(int id, const std::vector<std::string>& items);
  // The upper arrow of a stepper for a positive `step`, else the lower one.
  void Step(int id, int step);
  void Ok() { Click(1); }

 private:
  explicit SheetDriver(QDialog& dialog) : dialog_(dialog) {}

  QWidget& Find(int id) const;
  QWidget& FindUsable(int id) const;

  QDialog& dialog_;
};

}  // namespace pexin::synthesis
