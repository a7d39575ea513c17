#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "reports/app/commands.h"
#include "reports/editor/edit_view.h"

namespace pexin::reports {

// The values of the Preferences sheet.
struct Preferences {
  int tab_size = 0;
  bool auto_indent = false;
  bool show_margin = false;

  std::string face;
  int points = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  bool show_proportional = false;

  LogFont Font(int dpi) const;
};

// What the view needs of the frame around it. The dialogs are modal and give nothing when cancelled.
class ViewFrame {
 public:
  virtual ~ViewFrame() = default;

  virtual void SetMessageText(std::string_view text) = 0;
  // Shows the text in the find box and adds it to the box's list.
  virtual void SetFindBoxText(std::string_view text) = 0;

  virtual int Dpi() const = 0;
  // The height of the font's characters in pixels.
  virtual int CharacterHeight(const LogFont& font) const = 0;

  virtual std::optional<std::string> AskLineNumber(std::string_view text) = 0;
  virtual std::optional<std::string> AskProjectFindText(std::string_view text) = 0;
  virtual std::optional<Preferences> AskPreferences(const Preferences& preferences) = 0;
};

// The editor with the commands of the Edit, Search, View and Tools menus and with its stored settings.
class CReportvuView : public KEditView {
 public:
  CReportvuView(EditWindow& window, ViewFrame& frame) : KEditView(window), frame_(frame) {}

  // Read and write the profile.
  void OnCreate(const LogFont& default_font);
  void OnDestroy() const;

  // Commands that are not the view's count as enabled and unchecked, and do nothing.
  bool IsEnabled(Command command) const;
  bool IsChecked(Command command) const;
  void Execute(Command command);

 private:
  void ShowStatusText(std::string_view text) override { frame_.SetMessageText(text); }
  void OnFindStringChanged(std::string_view text) override { frame_.SetFindBoxText(text); }

  void GoTo();
  void FindInProject();
  void EditPreferences();

  ViewFrame& frame_;
};

}  // namespace pexin::reports
